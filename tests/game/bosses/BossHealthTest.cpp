/*
 * Drives boss fights in a small scene written as JSON and checks what a defeat sets off. The
 * fixture writes the templates and the scene before it starts the game; a test then deals damage,
 * steps a number of frames and reads back which objects are active or how many bear a name. Time
 * is counted in frames, 60 to the second, so the three seconds before the victory button are 180
 * steps.
 */
#include <gtest/gtest.h>

#include "game/bosses/BossHealth.h"
#include "platform/world/Collider.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// The opponent's own name also serves as both drop points, so the scene needs no marker objects.
// With 120 health left, one blow of 500 is more than enough to defeat it.
std::string Opponent(const std::string& name, const std::string& tag, float x) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "layer": "Boss", "position": [)" + std::to_string(x) + R"(, 0, 0],
        "components": {"Collider": {"shape": "capsule", "radius": 0.8, "height": 3},
            "BossHealth": {"bossHealth": 120, "bossMaxHealth": 1000, "gameEndShow": "EndScreen",
                "gameEndHide": "Controls", "victoryShow": "VictoryButton", "nextSceneExit": "Exit",
                "deathEffect": "template:Smoke", "defeatDrop": "template:Key", "effectPoint": ")" +
           name + R"(", "demonDrop": "template:Gem", "demonDropPoint": ")" + name + R"("}}})";
}

class Bosses : public ::testing::Test {
  protected:
    void Start(const std::string& opponents) {
        game.WriteTemplate("Smoke", R"({"name": "Smoke"})");
        game.WriteTemplate("Key", R"({"name": "Key"})");
        game.WriteTemplate("Gem", R"({"name": "Gem"})");
        game.WriteScene("Lair", R"({"objects": [
            {"name": "EndScreen", "active": false}, {"name": "VictoryButton", "active": false},
            {"name": "Controls"}, {"name": "Exit", "active": false}, )" +
                                    opponents + "]}");
        game.Start("Lair");
        game.Step();
    }
    // Drops are told apart only by name, which a spawned object takes from its template. The
    // callback returns true so that the visit goes on to the next object.
    std::size_t Count(const std::string& name) {
        std::size_t n = 0;
        game.engine().scene().Visit([&](GameObject& o) {
            n += o.name() == name;
            return true;
        });
        return n;
    }
    bool Active(const char* name) { return game.Object(name).activeSelf(); }
    TestGame game;
};

TEST_F(Bosses, TheBossDefeatEndsTheGameAndShowsVictoryThreeSecondsLater) {
    Start(Opponent("Demon", "Boss", 0));
    BossHealth& boss = game.Get<BossHealth>("Demon");
    // 120 - 500 would be -380; the health has to stop at 0.
    boss.BossTakeBlood(500);
    EXPECT_EQ(boss.bossHealth, 0.0f);
    EXPECT_FALSE(game.Object("Demon").GetComponent<Collider>()->enabled());
    EXPECT_TRUE(Active("EndScreen"));
    EXPECT_FALSE(Active("Controls"));
    EXPECT_FALSE(Active("Exit"));
    game.Step(179);
    EXPECT_FALSE(Active("VictoryButton"));
    game.Step();
    EXPECT_TRUE(Active("VictoryButton"));
    game.Step(300);
    EXPECT_EQ(Count("Demon"), 1u);  // the body stays
}

TEST_F(Bosses, TheMiniBossLeavesItsDropsAndOpensTheWayOn) {
    Start(Opponent("MiniBossDemon", "MiniBoss", 0) + ", " + Opponent("Ogre", "MiniBoss", 10));
    game.Get<BossHealth>("MiniBossDemon").BossTakeBlood(500);
    game.Get<BossHealth>("MiniBossDemon").BossTakeBlood(500);  // nothing more starts
    EXPECT_TRUE(Active("Exit"));
    game.Step(120);
    EXPECT_EQ(Count("MiniBossDemon"), 0u);
    // One of each: a second set from the repeated blow would make six. The ogre later adds smoke
    // and a key but no gem, hence 3 + 2 = 5.
    EXPECT_EQ(Count("Smoke") + Count("Key") + Count("Gem"), 3u);
    game.Get<BossHealth>("Ogre").BossTakeBlood(500);
    game.Step(120);
    EXPECT_EQ(Count("Smoke") + Count("Key") + Count("Gem"), 5u);  // no demon drop for an ogre
}

TEST_F(Bosses, WithBothInTheSceneEitherDefeatStartsBothSequencesAndRemovalEndsTheVictory) {
    Start(Opponent("Warden", "MiniBoss", 0) + ", " + Opponent("Demon", "Boss", 10));
    game.Get<BossHealth>("Warden").BossTakeBlood(500);
    EXPECT_TRUE(Active("EndScreen"));
    EXPECT_TRUE(Active("Exit"));
    // Longer than the 180 frames of the victory delay, so a hidden button cannot be put down to
    // too short a wait.
    game.Step(240);
    EXPECT_EQ(Count("Warden"), 0u);
    EXPECT_FALSE(Active("VictoryButton"));  // its routine ended with it
}

TEST_F(Bosses, HealthFractionTruncates) {
    Start(Opponent("Demon", "Boss", 0));
    BossHealth& boss = game.Get<BossHealth>("Demon");
    boss.bossHealth = 379.9f;
    game.Step();
    // 379.9 of 1000 is 0.3799; only whole thousandths are kept, which leaves 0.379.
    EXPECT_FLOAT_EQ(boss.bloodPercent, 0.379f);
}

}  // namespace
}  // namespace wb::test
