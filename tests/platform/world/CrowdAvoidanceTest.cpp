/*
 * Walks capsule-shaped characters towards and past each other on an open floor or in a narrow
 * corridor, and checks the gap between them and where they end up. Each test builds its scene as
 * JSON from the helpers, opens it, gives agents destinations and steps the game while tracking the
 * closest approach. Both bodies have radius 0.4, so 0.8 between centres means touching, and the
 * tests allow 0.01 below that.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/world/NavAgent.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// The NavAgent entry carries its own trailing comma, so the components object stays valid JSON
// with or without it. Without it the character is a plain body that nothing steers.
std::string Character(const char* name, float x, bool agent) {
    return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": {)" + (agent ? R"("NavAgent": {"speed": 2}, )" : "") +
           R"("Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}})";
}

// An open floor, or one with walls along x that leave room for one body but not two abreast.
std::string Floor(bool corridor) {
    std::string objects =
        R"({"name": "Floor", "components": {"WalkableArea": {"size": [12, 0, 12]}}})";
    if (corridor) {
        // Each wall is 0.5 thick, so the inner faces lie at z 0.85 - 0.25 = 0.6 and -0.6. The 1.2
        // between them takes one body 0.8 wide, but not the 1.6 that two need.
        for (const char* z : {"0.85", "-0.85"}) {
            objects +=
                std::string(R"(, {"name": "Wall", "position": [0, 1, )") + z +
                R"(], "components": {"Collider": {"isStatic": true, "size": [12, 2, 0.5]}}})";
        }
    }
    return objects;
}

class CrowdAvoidance : public ::testing::Test {
  protected:
    void Open(bool corridor, const std::string& characters) {
        game.WriteScene("Crowd", R"({"objects": [)" + Floor(corridor) + ", " + characters + "]}");
        game.Start("Crowd");
    }
    Vec3 At(const char* name) { return game.Object(name).transform().position(); }
    // Measured on the floor plane, so a difference in height cannot hide two bodies that touch.
    float Apart(const char* a, const char* b) {
        const Vec3 gap = At(a) - At(b);
        return glm::length(Vec2(gap.x, gap.z));
    }
    // Steps until both agents arrive (or time runs out), keeping the closest they came.
    float WalkBoth(const char* a, const char* b, int frames) {
        float closest = Apart(a, b);
        for (int i = 0; i < frames; ++i) {
            // Arrival is tested before stepping, so destinations must be set before the call: a
            // pair already at 0 gets no step and the starting gap is returned.
            if (game.Get<NavAgent>(a).remainingDistance() == 0.0f &&
                game.Get<NavAgent>(b).remainingDistance() == 0.0f)
                break;
            game.Step();
            closest = std::min(closest, Apart(a, b));
        }
        return closest;
    }
    TestGame game;
};

TEST_F(CrowdAvoidance, TwoAgentsWalkingHeadOnPassEachOtherWithoutTouching) {
    Open(false, Character("East", 3, true) + ", " + Character("West", -3, true));
    ASSERT_TRUE(game.Get<NavAgent>("East").SetDestination({-3, 0, 0}));
    ASSERT_TRUE(game.Get<NavAgent>("West").SetDestination({3, 0, 0}));
    const float closest = WalkBoth("East", "West", 600);
    EXPECT_GE(closest, 0.8f - 0.01f);
    EXPECT_EQ(game.Get<NavAgent>("East").remainingDistance(), 0.0f);
    EXPECT_EQ(game.Get<NavAgent>("West").remainingDistance(), 0.0f);
    EXPECT_NEAR(At("East").x, -3.0f, 0.05f);
    EXPECT_NEAR(At("West").x, 3.0f, 0.05f);
}

TEST_F(CrowdAvoidance, AnAgentStepsRoundAStoppedOneWithoutPushingIt) {
    Open(false, Character("Guard", 0, true) + ", " + Character("Walker", -3, true));
    game.Get<NavAgent>("Guard").Stop();
    ASSERT_TRUE(game.Get<NavAgent>("Walker").SetDestination({3, 0, 0}));
    const Vec3 guardAt = At("Guard");
    float closest = Apart("Guard", "Walker");
    // Watches Walker alone, since Guard is stopped and has no destination to reach.
    for (int i = 0; i < 600 && game.Get<NavAgent>("Walker").remainingDistance() > 0.0f; ++i) {
        game.Step();
        closest = std::min(closest, Apart("Guard", "Walker"));
    }
    EXPECT_EQ(game.Get<NavAgent>("Walker").remainingDistance(), 0.0f);
    EXPECT_NEAR(At("Walker").x, 3.0f, 0.05f);
    EXPECT_LT(glm::distance(At("Guard"), guardAt), 1e-4f);
    EXPECT_GE(closest, 0.8f - 0.01f);
}

TEST_F(CrowdAvoidance, WithNoRoomToPassAnAgentWaitsBehindAStoppedOneAndGoesOnWhenItMoves) {
    Open(true, Character("Guard", 0, true) + ", " + Character("Walker", -3, true));
    game.Get<NavAgent>("Guard").Stop();
    ASSERT_TRUE(game.Get<NavAgent>("Walker").SetDestination({3, 0, 0}));
    const Vec3 guardAt = At("Guard");
    game.Step(300);
    EXPECT_LT(glm::distance(At("Guard"), guardAt), 1e-4f);
    EXPECT_GE(Apart("Guard", "Walker"), 0.8f - 0.01f);
    // Guard stands at x 0, so contact would put Walker at about -0.8. Together with the gap checks
    // this shows that Walker is still on the near side and neither squeezed past nor gave up far
    // back.
    EXPECT_LT(At("Walker").x, -0.7f);
    EXPECT_LT(Apart("Guard", "Walker"), 0.9f);  // it came up close behind

    // The one in front walks off the same way: the one behind follows it to the end.
    game.Get<NavAgent>("Guard").Resume();
    // The goal lies beyond Walker's own at x 3, so Guard ends 2 m past it and does not block
    // Walker's last stretch.
    ASSERT_TRUE(game.Get<NavAgent>("Guard").SetDestination({5, 0, 0}));
    const float closest = WalkBoth("Guard", "Walker", 600);
    EXPECT_GE(closest, 0.8f - 0.01f);
    EXPECT_NEAR(At("Walker").x, 3.0f, 0.05f);
    EXPECT_NEAR(At("Guard").x, 5.0f, 0.05f);
}

TEST_F(CrowdAvoidance, AnAgentStillClosesInOnABodyThatIsNoAgentAndBothSlideApart) {
    Open(true, Character("Hero", 0, false) + ", " + Character("Grunt", -3, true));
    // The goal is the very spot where Hero stands, so Grunt can get there only by pushing. The
    // pair should settle at about the touching distance of 0.8, with Hero moved along x.
    ASSERT_TRUE(game.Get<NavAgent>("Grunt").SetDestination({0, 0, 0}));
    game.Step(240);
    EXPECT_GT(At("Hero").x, 0.05f);  // pushed: the agent walked into it
    EXPECT_NEAR(Apart("Hero", "Grunt"), 0.8f, 0.05f);
}

}  // namespace
}  // namespace wb::test
