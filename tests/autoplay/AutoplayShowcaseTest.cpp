#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/HeadlessAutoplay.h"
#include "autoplay/PathFollower.h"
#include "autoplay/WorldView.h"
#include "platform/ui/UiSystem.h"
#include "tests/autoplay/ShippedGame.h"

namespace wb::test {
namespace {

// The showcase room, played by the bot: what it can be judged on before the levels.
class AutoplayShowcase : public ::testing::Test {
  protected:
    Engine& Start(uint64_t seed = 7) { return game_.Start("Showcase", game_.Folder("save"), seed); }
    ShippedGame game_;
};

// The stick the bot deflects turns the hero to the world direction it wants, through the
// joystick and the hero's own controls.
TEST_F(AutoplayShowcase, TheStickTurnsTheHeroToTheDirectionAsked) {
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

// The showcase room, cleared: every pickup taken (the vault's behind the gate opened with
// the key), the grunt beaten, the merchant's upgrade bought; then, with nothing left to
// do, the bot says it is stuck, and where, after a minute of play without progress.
TEST_F(AutoplayShowcase, ClearsTheRoomThenSaysItIsStuck) {
    Engine& engine = Start();
    const WorldView world(engine);
    std::vector<std::string> said;
    HeadlessAutoplay bot(engine, 7, [&](const std::string& line) { said.push_back(line); });
    const HeadlessAutoplay::Result result = bot.Run(20000);

    EXPECT_EQ(result.exitCode, HeadlessAutoplay::kExitStuck);
    EXPECT_NE(result.summary.find("stuck in Showcase at ("), std::string::npos) << result.summary;
    ASSERT_EQ(result.levelLines.size(), 1u);
    EXPECT_EQ(result.levelLines[0].rfind("level Showcase: ", 0), 0u) << result.levelLines[0];
    for (const char* pickup : {"CoinsTrigger", "StonesTrigger", "KeyTrigger"}) {
        EXPECT_TRUE(world.ObjectsWith(pickup).empty()) << pickup;
    }
    EXPECT_TRUE(world.Opponents().empty());
    EXPECT_TRUE(world.HeroOwnsFireBlend());
    EXPECT_NE(result.levelLines[0].find("purchases 2 (FireBlend, 2 health potions)"),
              std::string::npos)
        << result.levelLines[0];
}

// Two runs with the same seed play the same game, frame for frame.
TEST_F(AutoplayShowcase, TheSameSeedPlaysTheSameGame) {
    const auto play = [&] {
        Engine& engine = Start(11);
        std::vector<Vec3> path;
        HeadlessAutoplay bot(engine, 11, {});
        bot.Run(900, [&](const Autoplay&) {
            if (GameObject* hero = engine.FindWithTag("PlayerNinja"))
                path.push_back(hero->transform().position());
            return true;
        });
        return path;
    };
    const std::vector<Vec3> first = play();
    const std::vector<Vec3> second = play();
    ASSERT_EQ(first.size(), 900u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace wb::test
