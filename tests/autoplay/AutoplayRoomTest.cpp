#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/HeadlessAutoplay.h"
#include "autoplay/PathFollower.h"
#include "autoplay/WorldView.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A walled yard with the shipped hero and HUD, three pickups behind a pillar and a grunt on
// guard: what the bot can be judged on without a level.
constexpr const char* kYard = R"({"objects": [
    {"name": "Floor", "components": {"WalkableArea": {"size": [16, 0, 16]}}, "children": [
        {"name": "Pillar", "position": [0, 1, 1], "components": {"Collider": {"isStatic": true, "size": [3, 2, 1]}}}]},
    {"template": "Hero", "position": [0, 0, -5], "components": {"PlayerSkill": {
        "skillOneButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
        "skillTwoButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
        "skillThreeButton": "UI Root/Camera/Anchor-BottomRight/Panel/Skill3"}}},
    {"template": "GameHud"},
    {"template": "ShowcaseCoin", "position": [0, 0, 4]},
    {"template": "ShowcaseStone", "position": [-5, 0, 5]},
    {"template": "ShowcaseKey", "position": [5, 0, 5]},
    {"name": "Post", "position": [5, 0, -2]},
    {"template": "Grunt", "name": "EnemyGrunt", "position": [5, 0, -2],
     "components": {"EnemyAI": {"waypoints": ["Post"]}}}]})";

class AutoplayRoom : public ::testing::Test {
  protected:
    Engine& Start() {
        game_.UseShippedTemplates();
        game_.WriteScene("Yard", kYard);
        return game_.Start("Yard");
    }
    TestGame game_;
};

// The stick the bot deflects turns the hero to the world direction it wants, through the
// joystick and the hero's own controls.
TEST_F(AutoplayRoom, TheStickTurnsTheHeroToTheDirectionAsked) {
    Engine& engine = Start();
    GameObject* hero = engine.FindWithTag("PlayerNinja");
    ASSERT_NE(hero, nullptr);
    HeadlessInput& input = engine.system<UiSystem>().headless();
    for (const Vec3 direction :
         {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(-1, 0, -1), Vec3(0.3f, 0, -1)}) {
        const Vec2 stick = PathFollower::StickToward(direction);
        input.Stick(stick.x, stick.y);
        engine.Tick();
        const Vec3 facing = hero->transform().forward();
        const Vec3 wanted = glm::normalize(direction);
        EXPECT_NEAR(facing.x, wanted.x, 1e-3f) << direction.x << ", " << direction.z;
        EXPECT_NEAR(facing.z, wanted.z, 1e-3f) << direction.x << ", " << direction.z;
    }
}

// The novice's keys give eight directions only: the hero faces the one nearest the
// direction wanted, a whole number of eighths of a turn.
TEST_F(AutoplayRoom, TheNovicesKeysTurnTheHeroEightWaysOnly) {
    Engine& engine = Start();
    GameObject* hero = engine.FindWithTag("PlayerNinja");
    ASSERT_NE(hero, nullptr);
    BotInput keys(engine.system<UiSystem>().headless(), true);
    struct Case {
        Vec3 direction;
        float heading;  // degrees clockwise from +z
    };
    for (const Case& c : {Case{{0, 0, 1}, 0}, Case{{0.3f, 0, 1}, 0}, Case{{1, 0, 0.8f}, 45},
                          Case{{-1, 0, -1}, -135}, Case{{0.3f, 0, -1}, 180}}) {
        keys.Steer(PathFollower::StickToward(c.direction));
        engine.Tick();
        const Vec3 facing = hero->transform().forward();
        const float heading = glm::degrees(std::atan2(facing.x, facing.z));
        const float off = std::remainder(heading - c.heading, 360.0f);
        EXPECT_NEAR(off, 0.0f, 0.01f) << c.direction.x << ", " << c.direction.z;
    }
}

// Every pickup taken round the pillar, the grunt beaten; then, with nothing left to do, the
// bot says it is stuck, and where, after a minute of play without progress. The novice, with
// its keys, slower hands and rougher aim, does the same.
TEST_F(AutoplayRoom, ClearsTheYardThenSaysItIsStuck) {
    for (const BotProfile& profile : {BotProfile::Expert(), BotProfile::Novice()}) {
        SCOPED_TRACE(profile.name);
        TestGame game;
        game.UseShippedTemplates();
        game.WriteScene("Yard", kYard);
        Engine& engine = game.Start("Yard");
        const WorldView world(engine);
        const WorldView::Counts before = world.counts();
        std::vector<std::string> said;
        HeadlessAutoplay bot(
            engine, 7, [&](const std::string& line) { said.push_back(line); }, profile);
        const HeadlessAutoplay::Result result = bot.Run(20000);

        EXPECT_EQ(result.exitCode, HeadlessAutoplay::kExitStuck);
        EXPECT_NE(result.summary.find("stuck in Yard at ("), std::string::npos) << result.summary;
        ASSERT_EQ(result.levelLines.size(), 1u);
        EXPECT_EQ(result.levelLines[0].rfind("level Yard: ", 0), 0u) << result.levelLines[0];
        EXPECT_EQ(said.back(), result.summary);
        for (const char* pickup : {"CoinsTrigger", "StonesTrigger", "KeyTrigger"}) {
            EXPECT_TRUE(world.ObjectsWith(pickup).empty()) << pickup;
        }
        EXPECT_TRUE(world.Opponents().empty());
        const WorldView::Counts after = world.counts();
        EXPECT_GT(after.coins, before.coins);
        EXPECT_GT(after.stones, before.stones);
        EXPECT_EQ(after.keys, before.keys + 1);
    }
}

// Two runs with the same seed play the same game, frame for frame; the novice's game
// changes with the seed, which draws its reactions and aim.
TEST_F(AutoplayRoom, TheSameSeedPlaysTheSameGame) {
    const auto play = [&](const BotProfile& profile, uint64_t seed) {
        TestGame game;
        game.UseShippedTemplates();
        game.WriteScene("Yard", kYard);
        Engine& engine = game.Start("Yard");
        std::vector<Vec3> path;
        HeadlessAutoplay bot(engine, seed, {}, profile);
        bot.Run(900, [&](const Autoplay&) {
            if (GameObject* hero = engine.FindWithTag("PlayerNinja"))
                path.push_back(hero->transform().position());
            return true;
        });
        return path;
    };
    for (const BotProfile& profile : {BotProfile::Expert(), BotProfile::Novice()}) {
        SCOPED_TRACE(profile.name);
        const std::vector<Vec3> first = play(profile, 11);
        const std::vector<Vec3> second = play(profile, 11);
        ASSERT_EQ(first.size(), 900u);
        EXPECT_EQ(first, second);
    }
    EXPECT_NE(play(BotProfile::Novice(), 11), play(BotProfile::Novice(), 12));
}

}  // namespace
}  // namespace wb::test
