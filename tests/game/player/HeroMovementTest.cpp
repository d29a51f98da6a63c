#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

constexpr float kWallHalfDepth = 0.5f;

// The shipped hero and HUD on a floor crossed at z = 0 by a wall one metre thick, with a
// doorway of the given width centred on x = 0 (none for width 0).
std::string DoorwayScene(float width) {
    std::ostringstream walls;
    if (width > 0.0f) {
        const float half = width * 0.5f;
        walls
            << R"({"name": "Wall West", "position": [)" << -(6.0f + half)
            << R"(, 1.5, 0], "components": {"Collider": {"isStatic": true, "size": [12, 3, 1]}}},
            {"name": "Wall East", "position": [)"
            << 6.0f + half
            << R"(, 1.5, 0], "components": {"Collider": {"isStatic": true, "size": [12, 3, 1]}}},)";
    } else {
        walls
            << R"({"name": "Wall", "position": [0, 1.5, 0], "components": {"Collider": {"isStatic": true, "size": [24, 3, 1]}}},)";
    }
    return R"({"objects": [
        {"name": "Floor", "components": {"WalkableArea": {"size": [24, 0, 24]}}},
        )" +
           walls.str() +
           R"(
        {"template": "Hero", "position": [0, 0, -6], "components": {"PlayerSkill": {
            "skillOneButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
            "skillTwoButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
            "skillThreeButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill3"}}},
        {"template": "GameHud"}]})";
}

class HeroMovement : public ::testing::Test {
  protected:
    void Start(float doorwayWidth) {
        game_->UseShippedTemplates();
        game_->WriteScene("Yard", DoorwayScene(doorwayWidth));
        game_->Start("Yard");
        game_->Step();
    }
    GameObject& hero() { return *game_->engine().FindWithTag("PlayerNinja"); }
    Animator& animator() { return *hero().GetComponent<Animator>(); }
    HeadlessInput& input() { return game_->engine().system<UiSystem>().headless(); }
    // Stands the hero at rest at (x, z).
    void PlaceHero(float x, float z) {
        input().Stick(0.0f, 0.0f);
        game_->Step(2);
        hero().transform().SetPosition({x, 0.0f, z});
        game_->Step();
    }
    // Pushes the stick so the hero runs toward the world direction `degrees` off +z
    // (positive toward +x), as a player's keys or stick would.
    void PushToward(float degrees) {
        const float heading = glm::radians(degrees + 45.0f);
        input().Stick(std::sin(heading), std::cos(heading));
    }
    Vec3 at() { return hero().transform().position(); }
    std::unique_ptr<TestGame> game_ = std::make_unique<TestGame>();
};

// A doorway is passed whenever the input points within 45° of its axis, from anywhere up to
// 3 m in front of the wall, whichever side of the opening the hero starts on and whichever
// way he is turned from the axis.
TEST_F(HeroMovement, PassesADoorwayFromAnywhereInFrontWithinTheCone) {
    constexpr float kTimeBound = 2.0f;  // seconds
    for (const float width : {1.6f, 2.0f, 3.0f}) {
        SCOPED_TRACE("doorway " + std::to_string(width) + " m");
        game_ = std::make_unique<TestGame>();
        Start(width);
        const float half = width * 0.5f;
        for (const float angle : {0.0f, 20.0f, -20.0f, 40.0f, -40.0f}) {
            for (const float offset : {-half, 0.0f, half}) {
                for (const float distance : {0.6f, 2.9f}) {
                    PlaceHero(offset, -kWallHalfDepth - distance);
                    PushToward(angle);
                    float seconds = 0.0f;
                    while (at().z < kWallHalfDepth + 0.3f && seconds < kTimeBound) {
                        game_->Step();
                        seconds += 1.0f / 60.0f;
                    }
                    EXPECT_GE(at().z, kWallHalfDepth + 0.3f)
                        << "angle " << angle << ", offset " << offset << ", " << distance
                        << " m out: stopped at (" << at().x << ", " << at().z << ")";
                }
            }
        }
    }
}

// Pushed into a plain wall the hero slides along it with the part of the input that runs
// along the wall; head-on, where he cannot move, he stops running within a quarter second
// and runs again as soon as the input lets him move.
TEST_F(HeroMovement, SlidesAlongAWallAndNeverRunsOnTheSpot) {
    Start(0.0f);
    constexpr float kRunSpeed = 5.5f;
    for (const float angle : {30.0f, 60.0f, 80.0f}) {
        PlaceHero(0.0f, -kWallHalfDepth - 0.6f);
        PushToward(angle);
        game_->Step(30);  // meets the wall and settles along it
        const float x0 = at().x;
        game_->Step(30);
        const float along = (at().x - x0) / 0.5f;
        EXPECT_NEAR(along, kRunSpeed * std::sin(glm::radians(angle)), 0.15f * kRunSpeed)
            << "pushed " << angle << "° off the wall's normal";
        EXPECT_TRUE(animator().IsPlaying("Run")) << angle;
    }

    PlaceHero(0.0f, -kWallHalfDepth - 0.6f);
    PushToward(0.0f);
    float runningStill = 0.0f;
    float longest = 0.0f;
    Vec3 last = at();
    for (int frame = 0; frame < 90; ++frame) {
        game_->Step();
        const float speed = glm::length(Vec2(at().x - last.x, at().z - last.z)) * 60.0f;
        last = at();
        runningStill = animator().IsPlaying("Run") && speed < 0.1f * kRunSpeed
                           ? runningStill + 1.0f / 60.0f
                           : 0.0f;
        longest = std::max(longest, runningStill);
    }
    EXPECT_LE(longest, 0.25f);
    EXPECT_FALSE(animator().IsPlaying("Run"));

    PushToward(90.0f);
    game_->Step(3);
    EXPECT_TRUE(animator().IsPlaying("Run"));
    const float x0 = at().x;
    game_->Step(30);
    EXPECT_GT(at().x - x0, 0.5f * kRunSpeed * 0.5f);
}

// The first room of the first level is left by a doorway 2 m wide in its east wall
// (x 11..13, z 1..3): the hero takes it from anywhere up to 3 m in front of it.
TEST(FirstRoom, IsLeftByItsDoorwayFromAnywhereInFrontOfIt) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("MapStart"));
    game.Step(120);  // the cover lifts
    GameObject& hero = *game.engine().FindWithTag("PlayerNinja");
    HeadlessInput& input = game.engine().system<UiSystem>().headless();
    for (const float out : {0.5f, 2.5f}) {
        for (const float side : {-1.0f, 0.0f, 1.0f}) {
            for (const float angle : {-40.0f, 0.0f, 40.0f}) {
                input.Stick(0.0f, 0.0f);
                game.Step(2);
                hero.transform().SetPosition({11.0f - 0.4f - out, 0.0f, 2.0f + side});
                game.Step();
                const float heading = glm::radians(90.0f + angle + 45.0f);  // east, turned
                input.Stick(std::sin(heading), std::cos(heading));
                int frames = 0;
                while (hero.transform().position().x < 13.5f && frames++ < 120) game.Step();
                EXPECT_GE(hero.transform().position().x, 13.5f)
                    << out << " m out, " << side << " m aside, turned " << angle;
            }
        }
    }
}

}  // namespace
}  // namespace wb::test
