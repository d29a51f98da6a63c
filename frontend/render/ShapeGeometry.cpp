#include "frontend/render/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb {
namespace {

// Few facets on purpose: the flat-lit low-poly look is the game's style. The coarser levels
// keep the silhouette within about a pixel of the authored one at the sizes they are drawn at
// (across its flats a hexagon is 13 % narrower than its size, under a pixel on a mesh 12
// pixels long); spheres keep their equator, so they stay as wide as their size.
struct Tessellation {
    int roundSegments;
    int sphereLatitudeSteps;
    int capsuleCapSteps;
};
constexpr Tessellation kTessellations[ShapeGeometry::kDetailLevels] = {
    {12, 6, 2}, {8, 4, 2}, {6, 4, 1}};

// One ring of a solid of revolution, bottom to top; radius 0 is a pole.
struct ProfilePoint {
    float radius;
    float y;
    float capsuleHalf = 0.0f;
};

uint16_t AddVertex(ShapeGeometry& geometry, Vec3 position, float capsuleHalf = 0.0f) {
    geometry.vertices.push_back({position, capsuleHalf});
    return static_cast<uint16_t>(geometry.vertices.size() - 1);
}

void AddTriangle(ShapeGeometry& geometry, uint16_t a, uint16_t b, uint16_t c) {
    geometry.indices.insert(geometry.indices.end(), {a, b, c});
}

std::vector<uint16_t> AddRing(ShapeGeometry& geometry, const ProfilePoint& point, int segments) {
    if (point.radius == 0.0f) {
        return {AddVertex(geometry, {0.0f, point.y, 0.0f}, point.capsuleHalf)};
    }
    std::vector<uint16_t> ring;
    for (int i = 0; i < segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back(AddVertex(
            geometry, {point.radius * std::sin(angle), point.y, point.radius * std::cos(angle)},
            point.capsuleHalf));
    }
    return ring;
}

void Stitch(ShapeGeometry& geometry, const std::vector<uint16_t>& lower,
            const std::vector<uint16_t>& upper, int segments) {
    for (int i = 0; i < segments; ++i) {
        const int next = (i + 1) % segments;
        if (lower.size() == 1) {
            AddTriangle(geometry, lower[0], upper[i], upper[next]);
        } else if (upper.size() == 1) {
            AddTriangle(geometry, lower[i], lower[next], upper[0]);
        } else {
            AddTriangle(geometry, lower[i], lower[next], upper[next]);
            AddTriangle(geometry, lower[i], upper[next], upper[i]);
        }
    }
}

ShapeGeometry Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    ShapeGeometry geometry;
    std::vector<uint16_t> previous = AddRing(geometry, profile.front(), segments);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        std::vector<uint16_t> ring = AddRing(geometry, profile[i], segments);
        Stitch(geometry, previous, ring, segments);
        previous = std::move(ring);
    }
    return geometry;
}

void AddLatitudes(std::vector<ProfilePoint>& profile, float fromDegrees, float toDegrees, int steps,
                  float capsuleHalf) {
    for (int i = 0; i <= steps; ++i) {
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                                static_cast<float>(steps);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float radius = std::abs(degrees) == 90.0f ? 0.0f : 0.5f * std::cos(radians);
        profile.push_back({radius, 0.5f * std::sin(radians), capsuleHalf});
    }
}

ShapeGeometry MakeSphere(const Tessellation& cut) {
    std::vector<ProfilePoint> profile;
    AddLatitudes(profile, -90.0f, 90.0f, cut.sphereLatitudeSteps, 0.0f);
    return Lathe(profile, cut.roundSegments);
}

ShapeGeometry MakeCapsule(const Tessellation& cut) {
    // Two hemispheres; the equator is there twice, once per half, and the band between the
    // copies becomes the capsule's straight middle once the shader slides the halves apart.
    std::vector<ProfilePoint> profile;
    AddLatitudes(profile, -90.0f, 0.0f, cut.capsuleCapSteps, -1.0f);
    AddLatitudes(profile, 0.0f, 90.0f, cut.capsuleCapSteps, 1.0f);
    return Lathe(profile, cut.roundSegments);
}

ShapeGeometry MakeBox() {
    ShapeGeometry geometry;
    for (int corner = 0; corner < 8; ++corner) {
        AddVertex(geometry, {(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f});
    }
    // Each face as two triangles over its four corners.
    static constexpr uint16_t kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : kFaces) {
        AddTriangle(geometry, face[0], face[1], face[2]);
        AddTriangle(geometry, face[0], face[2], face[3]);
    }
    return geometry;
}

ShapeGeometry MakePlane() {
    ShapeGeometry geometry;
    const uint16_t a = AddVertex(geometry, {-0.5f, 0.0f, -0.5f});
    const uint16_t b = AddVertex(geometry, {-0.5f, 0.0f, 0.5f});
    const uint16_t c = AddVertex(geometry, {0.5f, 0.0f, 0.5f});
    const uint16_t d = AddVertex(geometry, {0.5f, 0.0f, -0.5f});
    AddTriangle(geometry, a, b, c);
    AddTriangle(geometry, a, c, d);
    return geometry;
}

// Where a vertex ends up on a capsule taller than it is wide; other shapes stay put.
Vec3 Stretched(const ShapeGeometry::Vertex& vertex) {
    return vertex.position + Vec3(0.0f, 0.5f * vertex.capsuleHalf, 0.0f);
}

// Generation only has to get the triangles; every solid here is convex, so turning each
// one to face away from the centre settles the winding once for all shapes.
void WindOutward(ShapeGeometry& geometry) {
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const Vec3 a = Stretched(geometry.vertices[geometry.indices[i]]);
        const Vec3 b = Stretched(geometry.vertices[geometry.indices[i + 1]]);
        const Vec3 c = Stretched(geometry.vertices[geometry.indices[i + 2]]);
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
            std::swap(geometry.indices[i + 1], geometry.indices[i + 2]);
        }
    }
}

ShapeGeometry Build(Shape shape, const Tessellation& cut) {
    switch (shape) {
        case Shape::Box:
            return MakeBox();
        case Shape::Sphere:
            return MakeSphere(cut);
        case Shape::Capsule:
            return MakeCapsule(cut);
        case Shape::Cylinder:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}},
                         cut.roundSegments);
        case Shape::Cone:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, cut.roundSegments);
        case Shape::Plane:
            return MakePlane();
    }
    return MakeBox();
}

}  // namespace

ShapeGeometry ShapeGeometry::Make(Shape shape, int detail) {
    ShapeGeometry geometry = Build(shape, kTessellations[std::clamp(detail, 0, kDetailLevels - 1)]);
    // A plane has no inside to face away from; it is built facing up.
    if (shape != Shape::Plane) WindOutward(geometry);
    return geometry;
}

}  // namespace wb
