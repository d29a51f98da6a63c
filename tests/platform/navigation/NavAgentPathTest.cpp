/*
 * Walks a path-following agent over a test level with a pillar in the middle and a gate, and
 * checks its route, step length and remaining distance. The agent is told its position on each
 * Advance and returns the next one; the fixture stores that and records the step. A test sets a
 * destination, steps until HasArrived, then checks the recorded steps against the pillar's
 * footprint. Pushes, outside moves and gate changes come between steps, to show that the agent
 * plans again from where it really is.
 */
#include "platform/navigation/NavAgentPath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "tests/platform/navigation/NavTestLevel.h"

namespace wb {
namespace {

using test::CrossesFootprint;
using test::NavTestLevel;

constexpr float kSpeed = 3.5f;
constexpr float kFrame = 1.0f / 30.0f;
// One simulated minute, enough for 210 units at kSpeed; the limit makes a stuck agent fail the
// test instead of looping forever.
constexpr int kMaxFrames = 30 * 60;

// Drives one agent the way its owner would: feed in the position, keep what comes back,
// and remember every step.
class NavAgentPathTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(mesh_, nullptr); }

    // Walks until arrival; false if it never arrives.
    bool WalkToArrival() {
        for (int frame = 0; frame < kMaxFrames && !agent_.HasArrived(); ++frame) Step();
        return agent_.HasArrived();
    }

    void Step() {
        const glm::vec3 next = agent_.Advance(position_, kSpeed, kFrame);
        // Recorded before position_ is overwritten, since the pair needs the old position as its
        // start.
        steps_.push_back({position_, next});
        position_ = next;
    }

    // Tests each move as a whole segment, so a step that cuts a corner fails even when both of its
    // ends are clear.
    void ExpectNoStepCrossesThePillar() const {
        for (const auto& [from, to] : steps_) {
            ASSERT_FALSE(
                CrossesFootprint(from, to, NavTestLevel::kPillarMin, NavTestLevel::kPillarMax))
                << "step from (" << from.x << ", " << from.z << ") to (" << to.x << ", " << to.z
                << ")";
        }
    }

    struct StepRecord {
        glm::vec3 from;
        glm::vec3 to;
    };

    // Must stay declared before agent_, which is built from it: members are initialised in this
    // order and destroyed in reverse, so the mesh also outlives the agent.
    std::unique_ptr<NavMesh> mesh_ = NavTestLevel::Build(false);
    NavAgentPath agent_{*mesh_};
    glm::vec3 position_{-4.0f, 0.0f, -4.0f};
    std::vector<StepRecord> steps_;
};

TEST_F(NavAgentPathTest, PatrolsAroundThePillarReachingEveryWaypoint) {
    // Two of the legs run straight through the pillar.
    const std::vector<glm::vec3> waypoints{
        {-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 3.5f}};
    // The second lap starts from the last waypoint instead of the fixture's corner, so the first
    // leg is also tried from the far side of the pillar.
    for (int lap = 0; lap < 2; ++lap) {
        for (glm::vec3 waypoint : waypoints) {
            ASSERT_TRUE(agent_.SetDestination(position_, waypoint));
            ASSERT_TRUE(WalkToArrival())
                << "never reached (" << waypoint.x << ", " << waypoint.z << ")";
            // The distance has to be exactly zero on arrival, although the position itself may be
            // up to 0.02 off on each axis.
            EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
            EXPECT_FALSE(agent_.IsPathPartial());
            EXPECT_NEAR(position_.x, waypoint.x, 0.02f);
            EXPECT_NEAR(position_.z, waypoint.z, 0.02f);
            EXPECT_NEAR(position_.y, 0.0f, 0.05f);
        }
    }
    ExpectNoStepCrossesThePillar();
}

TEST_F(NavAgentPathTest, StepsNeverExceedSpeedTimesTime) {
    ASSERT_TRUE(agent_.SetDestination(position_, {4.0f, 0.0f, 3.5f}));
    ASSERT_TRUE(WalkToArrival());
    for (const auto& [from, to] : steps_) {
        // Up and down is the surface's own height, not walking.
        const float walked = glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
        // At 3.5 units per second and 30 frames per second a step is at most about 0.117; the
        // small extra allows for rounding.
        EXPECT_LE(walked, kSpeed * kFrame + 1e-4f);
    }
}

TEST_F(NavAgentPathTest, RemainingDistanceIsThePathLengthAsSoonAsADestinationIsSet) {
    ASSERT_TRUE(agent_.SetDestination(position_, {4.0f, 0.0f, 3.5f}));
    // Arriving first brings the distance to zero, so a value left over from the old path would
    // show up after the next SetDestination.
    ASSERT_TRUE(WalkToArrival());
    ASSERT_EQ(agent_.RemainingDistance(), 0.0f);

    // A new far destination, behind the pillar: the length is along the path, not straight.
    const glm::vec3 far{-4.0f, 0.0f, -3.5f};
    ASSERT_TRUE(agent_.SetDestination(position_, far));
    EXPECT_FALSE(agent_.HasArrived());
    EXPECT_NEAR(agent_.RemainingDistance(), mesh_->FindPath(position_, far).Length(), 1e-3f);
    // The straight line from about (4, 3.5) to (-4, -3.5) passes through the origin, where the
    // pillar stands, so the path has to be longer.
    EXPECT_GT(agent_.RemainingDistance(), glm::distance(position_, far));

    const float before = agent_.RemainingDistance();
    Step();
    // One full step, about 0.117, comes off the path length.
    EXPECT_NEAR(agent_.RemainingDistance(), before - kSpeed * kFrame, 1e-3f);
}

struct OffMeshWaypoint {
    const char* name;
    glm::vec3 waypoint;
    // Whether IsPathPartial should be true at the end of the walk; arrival is expected either way.
    bool partial;
};

class NavAgentOffMeshTest : public NavAgentPathTest,
                            public ::testing::WithParamInterface<OffMeshWaypoint> {};

TEST_P(NavAgentOffMeshTest, StillCountsAsReached) {
    position_ = {-6.0f, 0.0f, -6.0f};
    ASSERT_TRUE(agent_.SetDestination(position_, GetParam().waypoint));
    EXPECT_GT(agent_.RemainingDistance(), 0.0f);
    ASSERT_TRUE(WalkToArrival());
    EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent_.IsPathPartial(), GetParam().partial);
    ExpectNoStepCrossesThePillar();

    // And stays reached: more frames neither move it nor bring back a distance.
    const glm::vec3 arrived = position_;
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(position_, arrived);
    EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
}

// Waypoints in or beyond the outer wall should still give a complete path, those in or on the
// pillar a partial one. The lambda makes each name part of the test's name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Waypoints, NavAgentOffMeshTest,
    ::testing::Values(OffMeshWaypoint{"InsideTheOuterWall", {-6.0f, 0.0f, -9.8f}, false},
                      OffMeshWaypoint{"BeyondTheOuterWall", {-11.0f, 0.0f, 0.0f}, false},
                      OffMeshWaypoint{"InsideThePillar", {0.5f, 0.0f, 0.0f}, true},
                      OffMeshWaypoint{"OnThePillarTop", {0.0f, 2.0f, 0.0f}, true}),
    [](const auto& testCase) { return testCase.param.name; });

// A refused destination leaves nothing to walk: an owner that loops until HasArrived ends at once,
// and Advance hands back the position it was given.
TEST_F(NavAgentPathTest, ADestinationFarFromTheMeshIsRefusedAndCountsAsArrived) {
    EXPECT_FALSE(agent_.SetDestination(position_, {60.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(agent_.HasArrived());
    EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent_.Advance(position_, kSpeed, kFrame), position_);
}

TEST_F(NavAgentPathTest, StoppedKeepsThePathAndResumes) {
    ASSERT_TRUE(agent_.SetDestination(position_, {4.0f, 0.0f, -4.0f}));
    Step();
    const float remaining = agent_.RemainingDistance();
    agent_.Stop();
    const glm::vec3 held = position_;
    for (int i = 0; i < 5; ++i) Step();
    // Compared exactly, because a stopped agent must return the very position it is fed, with no
    // drift.
    EXPECT_EQ(position_, held);
    EXPECT_EQ(agent_.RemainingDistance(), remaining);

    agent_.Resume();
    ASSERT_TRUE(WalkToArrival());
    EXPECT_NEAR(position_.x, 4.0f, 0.02f);
}

TEST_F(NavAgentPathTest, ResyncsAfterBeingMovedBySomethingElse) {
    const glm::vec3 goal{4.0f, 0.0f, -4.0f};
    ASSERT_TRUE(agent_.SetDestination(position_, goal));
    Step();
    // A knock-back carries it behind the pillar; the next plan starts there.
    position_ = {0.0f, 0.0f, 4.0f};
    agent_.SyncTo(position_);
    EXPECT_NEAR(agent_.RemainingDistance(), mesh_->FindPath(position_, goal).Length(), 1e-3f);
    // Drops the steps from before the knock-back, so the check below covers only the newly planned
    // walk.
    steps_.clear();
    ASSERT_TRUE(WalkToArrival());
    ExpectNoStepCrossesThePillar();

    // Being moved off an arrived destination means walking back to it.
    position_ = goal + glm::vec3(-1.0f, 0.0f, 0.0f);
    // No SyncTo this time: Advance itself has to notice that the position is not where it left the
    // agent. The offset is 1 unit and one step takes off about 0.117, leaving roughly 0.88, above
    // the 0.8 asked for below.
    Step();
    EXPECT_GT(agent_.RemainingDistance(), 0.8f);
    ASSERT_TRUE(WalkToArrival());
    EXPECT_NEAR(position_.x, goal.x, 0.02f);
}

TEST_F(NavAgentPathTest, OneNudgedOffWhereItArrivedWalksBackWhicheverWayItWasMoved) {
    const glm::vec3 goal{4.0f, 0.0f, -4.0f};
    ASSERT_TRUE(agent_.SetDestination(position_, goal));
    ASSERT_TRUE(WalkToArrival());
    for (int time = 0; time < 2; ++time) {
        // Pushed by the crowd, then moved by something else; either leaves a way back.
        const glm::vec3 aside = position_ + glm::vec3(0.2f, 0.0f, 0.3f);
        if (time == 0) {
            // Push returns where the agent ended up, or nothing if it refuses; the caller has to
            // store the result as the new position.
            const auto pushed = agent_.Push(position_, aside);
            ASSERT_TRUE(pushed);
            position_ = *pushed;
        } else {
            position_ = aside;
            agent_.SyncTo(position_);
        }
        EXPECT_FALSE(agent_.HasArrived());
        // The nudge is about 0.36 long over open floor, so here the way back is the straight line.
        EXPECT_NEAR(agent_.RemainingDistance(), glm::distance(position_, goal), 0.02f);
        ASSERT_TRUE(WalkToArrival());
        EXPECT_NEAR(position_.x, goal.x, 0.02f);
        EXPECT_NEAR(position_.z, goal.z, 0.02f);
        EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
    }
}

TEST_F(NavAgentPathTest, AJostledAgentStillGoesRoundThePillarAndArrives) {
    // Nudges too small to plan again for, every few frames, toward the pillar and away.
    const glm::vec3 goal{2.0f, 0.0f, 3.5f};
    ASSERT_TRUE(agent_.SetDestination(position_, goal));
    for (int frame = 0; frame < kMaxFrames && !agent_.HasArrived(); ++frame) {
        if (frame % 6 == 5) {
            // Nudges fall on frames 5, 11, 17 and so on, by turns +0.45 and -0.3 on both axes, so
            // each pair shifts the agent by a net 0.15.
            const float side = (frame / 6) % 2 == 0 ? 0.45f : -0.3f;
            position_ = mesh_->MoveAlongSurface(position_, position_ + glm::vec3(side, 0, side));
            // position_ already holds the nudged place, so the start comes from the last recorded
            // step. There is one, since the first nudge comes after five steps.
            steps_.push_back({steps_.back().to, position_});
        }
        Step();
    }
    ASSERT_TRUE(agent_.HasArrived());
    EXPECT_NEAR(position_.x, goal.x, 0.02f);
    EXPECT_NEAR(position_.z, goal.z, 0.02f);
    ExpectNoStepCrossesThePillar();
}

TEST_F(NavAgentPathTest, APushSlidesAlongThePillarAndTheWalkGoesOn) {
    const glm::vec3 goal{4.0f, 0.0f, -4.0f};
    ASSERT_TRUE(agent_.SetDestination(position_, goal));
    Step();
    // Shoved at the pillar's middle: it stops at the pillar, never inside it.
    const auto pushed = agent_.Push(position_, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(pushed);
    steps_.push_back({position_, *pushed});
    position_ = *pushed;
    // Outside a square centred on the origin, at least one of |x| and |z| reaches the half width.
    EXPECT_GE(std::max(std::abs(position_.x), std::abs(position_.z)), NavTestLevel::kPillarMax.x);
    EXPECT_GT(agent_.RemainingDistance(), 0.0f);
    // A push from somewhere the path does not have it is not its to take.
    EXPECT_FALSE(agent_.Push(position_ + glm::vec3(1.0f, 0.0f, 0.0f), position_));

    ASSERT_TRUE(WalkToArrival());
    EXPECT_NEAR(position_.x, goal.x, 0.02f);
    EXPECT_NEAR(position_.z, goal.z, 0.02f);
    ExpectNoStepCrossesThePillar();
}

TEST_F(NavAgentPathTest, ReplansWhenTheGateClosesAndOpens) {
    position_ = {6.0f, 0.0f, -3.0f};
    const glm::vec3 north{6.0f, 0.0f, 8.0f};
    ASSERT_TRUE(agent_.SetDestination(position_, north));
    Step();

    mesh_->SetBlockerActive(NavTestLevel::kGateId, true);
    // No new SetDestination is made: Advance has to notice the changed mesh and plan again by
    // itself.
    Step();
    EXPECT_TRUE(agent_.IsPathPartial());
    ASSERT_TRUE(WalkToArrival());
    EXPECT_EQ(agent_.RemainingDistance(), 0.0f);
    // With the gate shut the agent arrives at the end of its partial path, still south of the
    // divider.
    EXPECT_LT(position_.z, NavTestLevel::kDividerSouthFace);

    mesh_->SetBlockerActive(NavTestLevel::kGateId, false);
    // Although it had arrived, the agent must still remember the original goal and set off again
    // once the gate opens.
    Step();
    EXPECT_FALSE(agent_.IsPathPartial());
    EXPECT_GT(agent_.RemainingDistance(), 0.0f);
    ASSERT_TRUE(WalkToArrival());
    EXPECT_NEAR(position_.z, north.z, 0.02f);
}

}  // namespace
}  // namespace wb
