/*
 * Checks navigation mesh building from both sides: input that must be refused, and levels that
 * must come out usable. Each broken case is one row of a table with its own geometry, blockers and
 * settings, and a single parameterised test builds it and looks for a phrase in the error. The
 * remaining tests build good levels and judge the mesh through path queries, where a partial path
 * means the goal could not be reached. Several rely on NavTestLevel, whose doorway, pillar and
 * gate id fix the numbers used here.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/navigation/NavTestLevel.h"

namespace wb {
namespace {

using test::NavTestLevel;
using ::testing::HasSubstr;

struct BrokenBuild {
    std::string name;
    // Called in the test body, so the geometry is made while the test runs and not when the cases
    // are listed. A static function such as NavTestLevel::Geometry fits here as well as a lambda.
    std::function<NavGeometry()> geometry;
    std::vector<NavBlocker> blockers;
    NavAgentSettings settings;
    // Matched as a substring, so a row needs only the part of the message that tells its fault
    // from the others.
    std::string expectedError;
};

// Adds the mesh to the complete test level, which has plenty of walkable ground, so the build has
// nothing but the added mesh to complain about.
NavGeometry WithMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices) {
    NavGeometry geometry = NavTestLevel::Geometry();
    geometry.AddMesh(vertices, indices);
    return geometry;
}

NavAgentSettings WithRadius(float radius) {
    NavAgentSettings settings;
    settings.radius = radius;
    return settings;
}

class NavMeshBuilderBrokenInput : public ::testing::TestWithParam<BrokenBuild> {};

// A refused build has to show it in three ways: the result converts to false, holds no mesh and
// carries a message.
TEST_P(NavMeshBuilderBrokenInput, FailsWithAMessageNamingTheProblem) {
    const BrokenBuild& broken = GetParam();
    const NavBuildResult result =
        NavMeshBuilder(broken.settings).Build(broken.geometry(), broken.blockers);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.mesh, nullptr);
    EXPECT_THAT(result.error, HasSubstr(broken.expectedError));
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBuilderBrokenInput,
    ::testing::Values(
        BrokenBuild{"NoTriangles", [] { return NavGeometry(); }, {}, {}, "no triangles"},
        BrokenBuild{"IndexOutOfRange",
                    [] {
                        // Three vertices allow indices 0 to 2, so 3 is the first one past the end.
                        return WithMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3});
                    },
                    {},
                    {},
                    "uses vertex"},
        BrokenBuild{"NegativeIndex",
                    [] {
                        // The expected text holds -1 as passed in, so the index must not be
                        // reported shifted by the vertices the level already has.
                        return WithMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, -1, 2});
                    },
                    {},
                    {},
                    "uses vertex -1"},
        BrokenBuild{"PartTriangle",
                    [] {
                        return WithMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1});
                    },
                    {},
                    {},
                    "not a whole number of triangles"},
        BrokenBuild{"VertexNotANumber",
                    [] {
                        return WithMesh({{0, kNaN, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
                    },
                    {},
                    {},
                    "is not a number"},
        BrokenBuild{"OnlyAWall",
                    [] {
                        NavGeometry geometry;
                        // The corners all lie in the plane z = 0, which makes an upright quad 4
                        // wide and 3 high: it has triangles, but none to stand on.
                        geometry.AddQuad({0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0});
                        return geometry;
                    },
                    {},
                    {},
                    "no walkable surface"},
        BrokenBuild{"FloorNarrowerThanTheAgent",
                    [] {
                        NavGeometry geometry;
                        // AddFloor takes half sizes, so this strip is 0.6 wide. An agent of radius
                        // 0.4 needs 0.8, and nothing is left once the edges are drawn in by the
                        // radius.
                        geometry.AddFloor({0, 0, 0}, {0.3f, 5.0f});
                        return geometry;
                    },
                    {},
                    {},
                    "no walkable surface"},
        BrokenBuild{"FloorFacingDown",
                    [] {
                        NavGeometry geometry;
                        // Winding decides which side is up. The first edge runs along +x and the
                        // next along +z, and their cross product points to -y, so the floor can
                        // only be seen from below.
                        geometry.AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
                        return geometry;
                    },
                    {},
                    {},
                    "no walkable surface"},
        BrokenBuild{"FarTooLarge",
                    [] {
                        NavGeometry geometry;
                        geometry.AddFloor({0, 0, 0}, {5000.0f, 5000.0f});
                        return geometry;
                    },
                    {},
                    {},
                    "more than one navigation grid"},
        BrokenBuild{
            "NegativeRadius", &NavTestLevel::Geometry, {}, WithRadius(-1.0f), "agent radius"},
        BrokenBuild{
            "RadiusNotANumber", &NavTestLevel::Geometry, {}, WithRadius(kNaN), "agent radius"},
        BrokenBuild{"DuplicateBlockerId",
                    &NavTestLevel::Geometry,
                    {NavTestLevel::Gate(true), NavTestLevel::Gate(false)},
                    {},
                    "blocker 7 appears more than once"},
        BrokenBuild{"BlockerSizeNotANumber",
                    &NavTestLevel::Geometry,
                    {{1, {0, 0, 0}, {kNaN, 1, 1}, {1, 0, 0, 0}, true}},
                    {},
                    "blocker 1 has a position, size or rotation that is not a number"},
        BrokenBuild{"BlockerWithZeroRotation",
                    &NavTestLevel::Geometry,
                    {{2, {0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0}, true}},
                    {},
                    "blocker 2 has a zero rotation"},
        BrokenBuild{"TooManyBlockers",
                    &NavTestLevel::Geometry,
                    [] {
                        // The ids 0 to 99 are all different, so the duplicate check cannot be what
                        // refuses this list.
                        std::vector<NavBlocker> blockers(100);
                        for (int32_t i = 0; i < 100; ++i) blockers[i].id = i;
                        return blockers;
                    }(),
                    {},
                    "at most 62"}),
    [](const auto& testCase) { return testCase.param.name; });

// The doorway is 1.5 wide and the agent 0.8 across, which leaves its centre a gap of about 0.7.
// The goal at z = 8 lies beyond the dividing wall, so a full path proves the gap survived the
// build.
TEST(NavMeshBuilder, KeepsTheDoorwayOpenAtTheDefaultAgentRadius) {
    auto mesh = NavTestLevel::Build(false);
    ASSERT_NE(mesh, nullptr);
    const NavPath path = mesh->FindPath({6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 8.0f});
    ASSERT_FALSE(path.Empty());
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.corners.back().z, 8.0f, 0.01f);
}

TEST(NavMeshBuilder, ClosesTheDoorwayForAnAgentTooWideForIt) {
    NavAgentSettings wide;
    // 1.8 across against a doorway of 1.5. The rooms themselves stay walkable, so the build
    // succeeds and the path is merely partial.
    wide.radius = 0.9f;
    const NavBuildResult result = NavMeshBuilder(wide).Build(NavTestLevel::Geometry());
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.mesh->FindPath({6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 8.0f}).partial);
}

TEST(NavMeshBuilder, ALevelBuiltInSquaresPathsAcrossTheirSeamsAsOneGrid) {
    // 60 x 60 is built in squares 25.6 units wide, whose seams run at x and z = -4.6 and 21.
    // A pillar and a gated doorway in a wall straddle the seam at x = -4.6.
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    NavGeometry geometry;
    geometry.AddFloor({0.0f, 0.0f, 0.0f}, {30.0f, 30.0f});
    geometry.AddBox({-4.6f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, none);
    geometry.AddBox({-17.8f, 1.5f, 10.0f}, {12.2f, 1.5f, 0.2f}, none);  // x from -30 to -5.6
    geometry.AddBox({13.2f, 1.5f, 10.0f}, {16.8f, 1.5f, 0.2f}, none);   // x from -3.6 to 30
    // Fills exactly the gap between the two walls, x from -5.6 to -3.6, and starts inactive, so
    // the doorway is open at first.
    const NavBlocker gate{1, {-4.6f, 1.5f, 10.0f}, {1.0f, 1.5f, 0.2f}, none, false};
    NavBuildResult built = NavMeshBuilder().Build(geometry, {&gate, 1});
    ASSERT_TRUE(built) << built.error;
    NavMesh& mesh = *built.mesh;

    // Nothing stands along z = -25, so the path should be the straight 50 units over both x seams.
    // A detour or kink at a seam would show as extra length.
    const NavPath across = mesh.FindPath({-25.0f, 0.0f, -25.0f}, {25.0f, 0.0f, -25.0f});
    ASSERT_FALSE(across.Empty());
    EXPECT_FALSE(across.partial);
    EXPECT_NEAR(across.Length(), 50.0f, 0.1f);

    const NavPath around = mesh.FindPath({-10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    ASSERT_FALSE(around.Empty());
    EXPECT_FALSE(around.partial);
    // Tests each leg between neighbouring corners, since corners outside the pillar could still be
    // joined by a line through it.
    for (std::size_t i = 1; i < around.corners.size(); ++i) {
        EXPECT_FALSE(test::CrossesFootprint(around.corners[i - 1], around.corners[i],
                                            {-5.6f, 0.0f, -1.0f}, {-3.6f, 2.0f, 1.0f}));
    }

    // Both points lie on the seam itself, on either side of the wall, so the gate has to close and
    // reopen the ground in both squares that meet there.
    const glm::vec3 south{-4.6f, 0.0f, 5.0f};
    const glm::vec3 north{-4.6f, 0.0f, 15.0f};
    EXPECT_FALSE(mesh.FindPath(south, north).partial);
    ASSERT_TRUE(mesh.SetBlockerActive(1, true));
    EXPECT_TRUE(mesh.FindPath(south, north).partial);
    ASSERT_TRUE(mesh.SetBlockerActive(1, false));
    EXPECT_FALSE(mesh.FindPath(south, north).partial);
}

TEST(NavMeshBuilder, BuildsOnAWorkerThreadWhileAnotherMeshIsQueried) {
    auto mainMesh = NavTestLevel::Build(false);
    ASSERT_NE(mainMesh, nullptr);
    // Taken before any worker starts, as the reference for the queries made during and after the
    // builds.
    const NavPath expected = mainMesh->FindPath({-4, 0, 0}, {4, 0, 0});

    // Sized up front: the workers hold references to the elements, which a growing vector would
    // invalidate. Each worker writes only its own element.
    std::vector<NavBuildResult> built(2);
    std::vector<std::thread> workers;
    for (NavBuildResult& result : built) {
        workers.emplace_back([&result] {
            result = NavMeshBuilder().Build(NavTestLevel::Geometry(),
                                            std::vector<NavBlocker>{NavTestLevel::Gate(false)});
        });
    }
    // EXPECT and not ASSERT matters here. An early return would destroy threads that are still
    // joinable, which ends the program.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(mainMesh->FindPath({-4, 0, 0}, {4, 0, 0}).corners, expected.corners);
    }
    // The results may be read only after the join, as until then the workers may still be writing
    // them.
    for (std::thread& worker : workers) worker.join();

    for (NavBuildResult& result : built) {
        ASSERT_TRUE(result) << result.error;
        // Same level, same settings: the polygon count and the corners must match exactly, with no
        // tolerance.
        EXPECT_EQ(result.mesh->PolygonCount(), mainMesh->PolygonCount());
        EXPECT_EQ(result.mesh->FindPath({-4, 0, 0}, {4, 0, 0}).corners, expected.corners);
    }
}

}  // namespace
}  // namespace wb
