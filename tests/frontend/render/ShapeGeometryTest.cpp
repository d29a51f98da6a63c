/*
 * Checks the triangle meshes that ShapeGeometry builds, as plain numbers and without OpenGL. The
 * parameterised tests run for each solid at each level of detail, and look at its extents, its
 * winding and whether its surface is closed. The plane has no inside, so it gets a test of its
 * own. The level-of-detail and shape-name tests stand alone as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "frontend/render/ShapeGeometry.h"

namespace wb {

namespace {

// Where a vertex lands on a capsule twice as tall as it is wide, as the vertex shader puts it.
Vec3 Placed(const ShapeGeometry::Vertex& vertex) {
    // capsuleHalf moves a vertex along Y by half a unit for each unit it holds; zero leaves it in
    // place. Faces that open up only when a capsule is stretched would have no area without this,
    // and so no direction to test.
    return vertex.position + Vec3(0.0f, 0.5f * vertex.capsuleHalf, 0.0f);
}

// Every solid at every level of detail.
class EverySolid : public ::testing::TestWithParam<std::tuple<Shape, int>> {
  protected:
    ShapeGeometry Make() const {
        return ShapeGeometry::Make(std::get<0>(GetParam()), std::get<1>(GetParam()));
    }
};

TEST_P(EverySolid, FillsTheUnitBoxExactly) {
    const ShapeGeometry geometry = Make();
    // Starts inside out, so the first vertex replaces both bounds.
    Vec3 low(1e9f), high(-1e9f);
    for (const auto& vertex : geometry.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // Size is full extents: a unit solid reaches ±0.5 on every axis (caps included).
    EXPECT_NEAR(low.y, -0.5f, 1e-5f);
    EXPECT_NEAR(high.y, 0.5f, 1e-5f);
    // Round solids are polygons seen from above and need not have a corner on each axis, so x and
    // z get a range where y is exact. A ring of six corners with a flat towards the axis, for
    // example, reaches only 0.5 * cos(30°) = 0.433.
    for (int axis : {0, 2}) {
        EXPECT_GE(low[axis], -0.5f - 1e-5f);
        EXPECT_LE(high[axis], 0.5f + 1e-5f);
        // The coarsest level is for meshes a few pixels long: its flats may lie a little
        // inside, under a pixel.
        const float thinnest =
            std::get<1>(GetParam()) + 1 < ShapeGeometry::kDetailLevels ? -0.45f : -0.43f;
        EXPECT_LT(low[axis], thinnest) << "too thin to fill its size";
    }
}

TEST_P(EverySolid, IsClosedAndWindsOutward) {
    const ShapeGeometry geometry = Make();
    ASSERT_EQ(geometry.indices.size() % 3, 0u);
    Vec3 center(0.0f);
    // The average of the vertices lies inside a convex solid, so a face points outward when its
    // normal leads away from it.
    for (const auto& vertex : geometry.vertices) center += Placed(vertex);
    center /= static_cast<float>(geometry.vertices.size());

    // A closed surface uses every directed edge once, and its reverse once.
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
        const int a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
        const Vec3 pa = Placed(geometry.vertices[a]), pb = Placed(geometry.vertices[b]),
                   pc = Placed(geometry.vertices[c]);
        const Vec3 normal = glm::cross(pb - pa, pc - pa);
        EXPECT_GT(glm::dot(normal, (pa + pb + pc) / 3.0f - center), 0.0f)
            << "triangle " << i / 3 << " faces inward and would be culled from outside";
        // Edges are keyed by vertex index, not by place. Two vertices at the same spot count as
        // different, so a surface split between them would be reported as open.
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (const auto& [edge, uses] : edges) {
        // Two uses in the same direction mean that neighbouring triangles wind opposite ways, or
        // that one is there twice.
        EXPECT_EQ(uses, 1) << "edge " << edge.first << "-" << edge.second;
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
            << "open edge " << edge.first << "-" << edge.second;
    }
}

// Range leaves out its end, so the levels run from 0 to kDetailLevels - 1. The last argument
// builds the test names, which GoogleTest requires to be unique; shape and level together make
// them so.
INSTANTIATE_TEST_SUITE_P(Shapes, EverySolid,
                         ::testing::Combine(::testing::Values(Shape::Box, Shape::Sphere,
                                                              Shape::Capsule, Shape::Cylinder,
                                                              Shape::Cone),
                                            ::testing::Range(0, ShapeGeometry::kDetailLevels)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, int>>& solid) {
                             return std::string(kShapeNames[ShapeIndex(std::get<0>(solid.param))]) +
                                    "Detail" + std::to_string(std::get<1>(solid.param));
                         });

TEST(Detail, EachLevelIsCoarserThanTheOneBefore) {
    // The box is left out because it has no round side to simplify, so its levels need not differ.
    for (const Shape shape : {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone}) {
        for (int detail = 1; detail < ShapeGeometry::kDetailLevels; ++detail) {
            EXPECT_LT(ShapeGeometry::Make(shape, detail).indices.size(),
                      ShapeGeometry::Make(shape, detail - 1).indices.size())
                << kShapeNames[ShapeIndex(shape)] << " at level " << detail;
        }
    }
}

TEST(Plane, LiesFlatAndFacesUp) {
    const ShapeGeometry plane = ShapeGeometry::Make(Shape::Plane);
    for (const auto& vertex : plane.vertices) EXPECT_EQ(vertex.position.y, 0.0f);
    for (std::size_t i = 0; i < plane.indices.size(); i += 3) {
        const Vec3 a = plane.vertices[plane.indices[i]].position;
        const Vec3 b = plane.vertices[plane.indices[i + 1]].position;
        const Vec3 c = plane.vertices[plane.indices[i + 2]].position;
        // An upward normal means the corners run counter-clockwise seen from above, the side that
        // must survive culling.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

TEST(Shapes, EveryMeshShapeNameIsKnown) {
    for (std::string_view name : {"box", "sphere", "capsule", "cylinder", "cone", "plane"}) {
        EXPECT_TRUE(ShapeFromName(name)) << name;
    }
    // An unknown name has to come back empty, not as some default shape.
    EXPECT_FALSE(ShapeFromName("torus"));
}

}  // namespace
}  // namespace wb
