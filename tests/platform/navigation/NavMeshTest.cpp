#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/navigation/NavMeshBuilder.h"
#include "tests/platform/navigation/NavTestLevel.h"

namespace wb {
namespace {

using test::CrossesFootprint;
using test::NavTestLevel;

constexpr float kRadius = 0.4f;
const glm::vec3 kNearby{1.0f, 1.0f, 1.0f};
const glm::vec3 kPillarMin = NavTestLevel::kPillarMin;
const glm::vec3 kPillarMax = NavTestLevel::kPillarMax;

class NavMeshTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(mesh_, nullptr); }

    std::unique_ptr<NavMesh> mesh_ = NavTestLevel::Build(false);
};

TEST_F(NavMeshTest, ProjectsOntoTheNearestOpenSurface) {
    const auto onFloor = mesh_->Project({-5.0f, 0.7f, -5.0f}, kNearby);
    ASSERT_TRUE(onFloor.has_value());
    EXPECT_NEAR(onFloor->x, -5.0f, 1e-4f);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.05f);
    EXPECT_NEAR(onFloor->z, -5.0f, 1e-4f);

    // Beside the pillar the nearest open point is a radius away from its face.
    const auto besidePillar = mesh_->Project({-1.9f, 0.0f, 0.0f}, kNearby);
    ASSERT_TRUE(besidePillar.has_value());
    EXPECT_NEAR(besidePillar->x, kPillarMin.x - kRadius, 0.1f);

    EXPECT_FALSE(mesh_->Project({30.0f, 0.0f, 0.0f}, kNearby).has_value());
    EXPECT_FALSE(mesh_->Project({-5.0f, 5.0f, -5.0f}, kNearby).has_value());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(mesh_->Project({nan, 0.0f, 0.0f}, kNearby).has_value());
}

TEST_F(NavMeshTest, FindsAPathAroundThePillar) {
    const NavPath path = mesh_->FindPath({-4.0f, 0.0f, 0.5f}, {4.0f, 0.0f, -0.5f});
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.corners.front().x, -4.0f, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 4.0f, 1e-3f);
    EXPECT_GT(path.Length(), 8.5f);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], kPillarMin, kPillarMax))
            << "leg " << i;
    }
}

TEST_F(NavMeshTest, PathToAnUnreachablePlaceIsPartialAndEndsAtTheNearestReachablePoint) {
    // The top of the pillar is walkable but cannot be climbed onto: the path ends on the floor
    // a radius from the pillar, as close as the floor gets to the top's centre.
    const NavPath path = mesh_->FindPath({-4.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f});
    ASSERT_FALSE(path.Empty());
    EXPECT_TRUE(path.partial);
    const glm::vec3 end = path.corners.back();
    EXPECT_NEAR(end.y, 0.0f, 0.05f);
    EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.z)), kPillarMax.x + kRadius, 0.15f);
    EXPECT_LT(std::min(std::abs(end.x), std::abs(end.z)), 0.15f);
}

TEST_F(NavMeshTest, NoPathFromOrToNowhere) {
    EXPECT_TRUE(mesh_->FindPath({30.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}).Empty());
    EXPECT_TRUE(mesh_->FindPath({4.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}).Empty());
}

// Voxels can widen a wall by up to one cell.
constexpr float kWallTolerance = 0.1f + 0.05f;

TEST_F(NavMeshTest, MoveAlongSurfaceStopsAtAWall) {
    const glm::vec3 moved = mesh_->MoveAlongSurface({0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -12.0f});
    EXPECT_NEAR(moved.z, -(NavTestLevel::kInnerWallFace - kRadius), kWallTolerance);
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
}

TEST_F(NavMeshTest, MoveAlongSurfaceSlidesAlongAWall) {
    const glm::vec3 moved = mesh_->MoveAlongSurface({0.0f, 0.0f, -8.5f}, {3.0f, 0.0f, -11.5f});
    EXPECT_NEAR(moved.x, 3.0f, 1e-3f);
    EXPECT_NEAR(moved.z, -(NavTestLevel::kInnerWallFace - kRadius), kWallTolerance);
}

TEST_F(NavMeshTest, MoveAlongSurfaceNeitherEntersNorGoesRoundThePillar) {
    // Long enough that one Detour slide would find its way round to the far side.
    const glm::vec3 moved = mesh_->MoveAlongSurface({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    EXPECT_NEAR(moved.x, kPillarMin.x - kRadius, kWallTolerance);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST(NavMeshSteps, ACharactersStepsFollowTheGroundUpARampOntoARaisedFloor) {
    // A walker's steps, each from the spot the last one ended on, are mostly moves inside one
    // polygon: each must still end where it aimed, standing on the surface at its height.
    NavGeometry geometry;
    geometry.AddFloor({0.0f, 0.0f, 0.0f}, {5.0f, 5.0f});
    geometry.AddQuad({0.0f, 0.0f, 2.0f}, {4.0f, 1.0f, 2.0f}, {4.0f, 1.0f, -2.0f},
                     {0.0f, 0.0f, -2.0f});
    geometry.AddFloor({6.0f, 1.0f, 0.0f}, {2.0f, 2.0f});
    NavBuildResult built = NavMeshBuilder().Build(geometry, {});
    ASSERT_TRUE(built) << built.error;
    NavMesh& mesh = *built.mesh;

    // Up the ramp, and along the floor beside it.
    for (const float z : {0.3f, -3.5f}) {
        std::optional<NavMesh::Spot> at = mesh.Locate({-3.0f, 0.0f, z});
        ASSERT_TRUE(at);
        for (float x = -2.97f; x < 4.5f; x += 0.03f) {
            at = mesh.MoveAlongSurface(*at, {x, at->point.y, z});
            ASSERT_NEAR(at->point.x, x, 1e-4f);
            ASSERT_NEAR(at->point.z, z, 1e-4f);
            const std::optional<glm::vec3> ground = mesh.Project(at->point, kNearby);
            ASSERT_TRUE(ground);
            ASSERT_NEAR(at->point.y, ground->y, 1e-3f) << "at x " << x << ", z " << z;
            const float expected = z > -2.0f ? std::clamp(x / 4.0f, 0.0f, 1.0f) : 0.0f;
            ASSERT_NEAR(at->point.y, expected, 0.1f) << "at x " << x << ", z " << z;
        }
    }
    std::optional<NavMesh::Spot> at = mesh.Locate({6.0f, 1.0f, 0.3f});
    ASSERT_TRUE(at);
    // Beyond the raised floor's edge there is nothing to step on: the walker stays on it.
    at = mesh.MoveAlongSurface(*at, {9.0f, 1.0f, 0.3f});
    EXPECT_LT(at->point.x, 8.0f);
    EXPECT_NEAR(at->point.y, 1.0f, 0.05f);
}

TEST_F(NavMeshTest, MoveAlongSurfaceFromNowhereGoesNowhere) {
    const glm::vec3 lost{30.0f, 0.0f, 0.0f};
    EXPECT_EQ(mesh_->MoveAlongSurface(lost, {4.0f, 0.0f, 0.0f}), lost);
}

TEST_F(NavMeshTest, UnknownBlockerIdsAreRefused) {
    EXPECT_FALSE(mesh_->SetBlockerActive(99, true));
    EXPECT_FALSE(mesh_->IsBlockerActive(99));
    EXPECT_EQ(mesh_->BlockerRevision(), 0u);
}

class NavMeshGateTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(mesh_, nullptr); }

    NavPath PathThroughTheDoorway() { return mesh_->FindPath(kSouth, kNorth); }
    glm::vec3 MoveThroughTheDoorway() { return mesh_->MoveAlongSurface(kSouth, kNorth); }

    const glm::vec3 kSouth{6.0f, 0.0f, 3.0f};
    const glm::vec3 kNorth{6.0f, 0.0f, 7.0f};
    std::unique_ptr<NavMesh> mesh_ = NavTestLevel::Build(true);
};

TEST_F(NavMeshGateTest, AClosedGateBlocksPathsAndMoves) {
    ASSERT_TRUE(mesh_->IsBlockerActive(NavTestLevel::kGateId));
    const NavPath path = PathThroughTheDoorway();
    ASSERT_FALSE(path.Empty());
    EXPECT_TRUE(path.partial);
    // Short of the gate by at least the agent's radius.
    const float gateSouthFace = NavTestLevel::Gate(true).centre.z - 0.2f;
    EXPECT_LT(path.corners.back().z, gateSouthFace - kRadius + 0.05f);
    EXPECT_LT(MoveThroughTheDoorway().z, gateSouthFace - kRadius + 0.05f);
    // Nothing under the gate, nor within a radius of it, is open ground.
    const auto nearGate = mesh_->Project({6.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(nearGate.has_value());
    EXPECT_GT(std::abs(nearGate->z - 5.0f), 0.2f + kRadius - 0.05f);
}

TEST_F(NavMeshGateTest, OpeningTheGateClearsTheWay) {
    const uint32_t revision = mesh_->BlockerRevision();
    ASSERT_TRUE(mesh_->SetBlockerActive(NavTestLevel::kGateId, false));
    EXPECT_NE(mesh_->BlockerRevision(), revision);

    const NavPath path = PathThroughTheDoorway();
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.corners.back().z, kNorth.z, 1e-3f);
    EXPECT_NEAR(MoveThroughTheDoorway().z, kNorth.z, 1e-3f);

    ASSERT_TRUE(mesh_->SetBlockerActive(NavTestLevel::kGateId, true));
    EXPECT_TRUE(PathThroughTheDoorway().partial);
}

TEST_F(NavMeshGateTest, SettingTheSameStateLeavesTheRevision) {
    const uint32_t revision = mesh_->BlockerRevision();
    EXPECT_TRUE(mesh_->SetBlockerActive(NavTestLevel::kGateId, true));
    EXPECT_EQ(mesh_->BlockerRevision(), revision);
}

// A long thin blocker in open floor, turned about the vertical axis: the ground it closes must
// follow the turn.
class NavMeshTurnedBlockerTest : public ::testing::TestWithParam<float> {
  protected:
    const glm::vec3 kHalfExtents{3.0f, 1.0f, 0.2f};
    const glm::quat kTurn = glm::angleAxis(glm::radians(GetParam()), glm::vec3(0.0f, 1.0f, 0.0f));

    std::unique_ptr<NavMesh> Build() const {
        NavGeometry geometry;
        geometry.AddFloor({0.0f, 0.0f, 0.0f}, {8.0f, 8.0f});
        const NavBlocker blocker{1, {0.0f, 1.0f, 0.0f}, kHalfExtents, kTurn, true};
        NavBuildResult built = NavMeshBuilder().Build(geometry, std::vector<NavBlocker>{blocker});
        EXPECT_TRUE(built) << built.error;
        return std::move(built.mesh);
    }

    // How far outside the blocker's footprint a point lies, along the box's own axes.
    float Clearance(glm::vec3 point) const {
        const glm::vec3 local = glm::conjugate(kTurn) * point;
        return std::max(std::abs(local.x) - kHalfExtents.x, std::abs(local.z) - kHalfExtents.z);
    }

    glm::vec3 AlongTheBox(float distance) const { return kTurn * glm::vec3(distance, 0, 0); }
    glm::vec3 AcrossTheBox(float distance) const { return kTurn * glm::vec3(0, 0, distance); }
};

TEST_P(NavMeshTurnedBlockerTest, ClosesTheGroundUnderItsTurnedBox) {
    auto mesh = Build();
    ASSERT_NE(mesh, nullptr);
    const glm::vec3 extents{2.0f, 1.0f, 2.0f};
    for (const glm::vec3 covered : {AlongTheBox(2.5f), AlongTheBox(-1.0f), AcrossTheBox(0.1f)}) {
        const auto projected = mesh->Project(covered, extents);
        ASSERT_TRUE(projected.has_value());
        EXPECT_GT(Clearance(*projected), kRadius - 0.05f);
    }
    // Beside the turned box, where the unturned one would have been, stays open.
    const glm::vec3 beside = AcrossTheBox(2.0f);
    EXPECT_NEAR(glm::distance(*mesh->Project(beside, extents), beside), 0.0f, 0.05f);

    mesh->SetBlockerActive(1, false);
    const glm::vec3 covered = AlongTheBox(2.5f);
    EXPECT_NEAR(glm::distance(*mesh->Project(covered, extents), covered), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Degrees, NavMeshTurnedBlockerTest, ::testing::Values(0.0f, 30.0f, 90.0f));

}  // namespace
}  // namespace wb
