/*
 * Follows the hero's health from the loading of a level to death or victory, with the saved
 * values, the hurt flash, the end panels, the animations, the ad calls and the hurt cry that go
 * with it. The fixture's Start writes a level, opens it and runs one frame, so its checks begin
 * with a hero past the first frame. TakeBlood changes the health at once, while the clamp and the
 * death wait for the hero's next frame. Saved values are set in an empty scene before the level is
 * opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/bosses/BossHealth.h"
#include "game/core/SaveKeys.h"
#include "game/player/PlayerHealth.h"
#include "platform/SavedGame.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Panel.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Holds only the states that these tests ask about. Dying and Victory can be entered from any
// state and have no transition back to Idle, so IsPlaying can still be checked many frames after
// the change.
constexpr const char* kHeroController = R"({
  "parameters": {"Dead": false, "Victory": false, "Attack": false},
  "clips": {"Idle": {"length": 1, "loop": true}, "Dying": {"length": 1.5}, "Victory": {"length": 2}},
  "layer": {"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Dying", "clip": "Dying"}, {"name": "Victory", "clip": "Victory"}],
    "transitions": [
      {"from": "Any State", "to": "Dying", "conditions": [{"parameter": "Dead", "equals": true}]},
      {"from": "Any State", "to": "Victory", "conditions": [{"parameter": "Victory", "equals": true}]}]}})";

class Hero : public ::testing::Test {
  protected:
    // The opponents' text lands right after the hero inside the objects array, so it must begin
    // with a comma; left empty, it gives a level with the hero alone.
    void Start(const std::string& opponents = "") {
        game.WriteFile("animation/Hero.json", kHeroController);
        // The flash panel starts fully visible so that clearing it can be observed, and health
        // starts at 80 to leave room for healing past the limit.
        game.WriteScene("Level", R"({"objects": [
            {"name": "Ads", "components": {"ADManager": {}}},
            {"name": "UI Root", "children": [
                {"name": "HurtFlash", "components": {"Panel": {"alpha": 1}}},
                {"name": "Defeat", "active": false}, {"name": "EndScreen", "active": false}, {"name": "Controls"}]},
            {"name": "Hero", "tag": "PlayerNinja", "components": {
                "Animator": {"controller": "Hero"},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 80, "hurtFlash": "UI Root/HurtFlash",
                    "flashStrength": 1, "flashScale": 2, "defeatShow": "UI Root/Defeat",
                    "gameEndShow": "UI Root/EndScreen", "gameEndHide": "UI Root/Controls", "adManager": "Ads#ADManager"}}})" +
                                     opponents + "]}");
        game.Start("Level");
        game.Step();
    }
    PlayerHealth& health() { return game.Get<PlayerHealth>("Hero"); }
    Animator& animator() { return game.Get<Animator>("Hero"); }
    int Shows() {
        int shows = 0;
        // A prefix check on the call log; the space after Show keeps longer words from matching.
        for (const std::string& call : game.ads().calls()) shows += call.rfind("Show ", 0) == 0;
        return shows;
    }
    TestGame game;
};

TEST_F(Hero, DeathRunsOnceAndHealingAfterDeathDoesNotRevive) {
    Start();
    EXPECT_EQ(game.ads().calls().front(),
              "CreateInterstitial ca-app-pub-0000000000000000/2000000002 -> 1");
    // 80 - 100 gives -20, and the death is worked out only when a frame runs.
    health().TakeBlood(-100);
    EXPECT_FLOAT_EQ(health().realHealth, -20);  // clamped at the hero's next frame
    game.Step();
    EXPECT_EQ(health().realHealth, 0.0f);
    EXPECT_TRUE(health().isDead);
    EXPECT_TRUE(game.Object("UI Root/Defeat").activeSelf());
    EXPECT_TRUE(game.Object("UI Root/EndScreen").activeSelf());
    EXPECT_FALSE(game.Object("UI Root/Controls").activeSelf());
    game.Step(5);
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Dying"));
    // The transition starts from any state, Dying included, so a parameter left true could enter
    // the state again.
    EXPECT_FALSE(animator().GetBool("Dead"));  // the dying animation is entered once
    // Healing counts up from the clamped 0 to 50, yet the death stands and no second ad is shown.
    health().TakeBlood(50);
    game.Step(5);
    EXPECT_FLOAT_EQ(health().realHealth, 50);
    EXPECT_TRUE(health().isDead);
    // Requested before the first frame, shown once at the death.
    EXPECT_THAT(
        game.ads().calls(),
        ::testing::ElementsAre("CreateInterstitial ca-app-pub-0000000000000000/2000000002 -> 1",
                               "Load 1", "Show 1"));
}

TEST_F(Hero, HealthIsClampedAtAHundredAfterTheFrameAndTheFractionTruncates) {
    Start();
    // 80 + 40 passes the limit of 100 and stays at 120 until the next frame cuts it back.
    health().TakeBlood(40);
    EXPECT_FLOAT_EQ(health().realHealth, 120);
    game.Step();
    EXPECT_FLOAT_EQ(health().realHealth, 100);
    // 57.9 of 100 must show as 0.57; rounding would give 0.58.
    health().realHealth = 57.9f;
    game.Step();
    EXPECT_FLOAT_EQ(health().bloodPercent, 0.57f);
}

TEST_F(Hero, AHurtFlashesAndTheFlashFadesInGameTime) {
    Start();
    Panel& flash = game.Get<Panel>("UI Root/HurtFlash");
    EXPECT_EQ(flash.alpha, 0.0f);  // cleared when the hero was created
    // Healing must leave the flash dark.
    health().TakeBlood(5);
    EXPECT_EQ(flash.alpha, 0.0f);
    health().TakeBlood(-5);
    // Half opacity is what the scene's flashStrength of 1 and flashScale of 2 yield. The fade then
    // takes 30 frames, half a second: something is left after 29 and nothing after the next.
    EXPECT_FLOAT_EQ(flash.alpha, 0.5f);
    game.Step(29);
    EXPECT_GT(flash.alpha, 0.0f);
    game.Step();
    EXPECT_EQ(flash.alpha, 0.0f);
}

// Health brought to exactly 0 is death, as below it.
TEST_F(Hero, ABlowThatLeavesExactlyNothingKills) {
    Start();
    // 80 - 80 is exactly 0, the edge that a check for values below zero alone would miss.
    health().TakeBlood(-80);
    game.Step();
    EXPECT_TRUE(health().isDead);
    EXPECT_TRUE(game.Object("UI Root/Defeat").activeSelf());
}

TEST_F(Hero, SavedValuesReplaceTheScenesBeforeTheFirstFrame) {
    // The empty scene provides a running engine whose saved game can be filled before a hero
    // exists. Start then opens the level, and the new hero picks the value up.
    game.WriteScene("Empty", R"({"objects": []})");
    game.Start("Empty");
    game.engine().system<SavedGame>().secure().SetFloat(SaveKeys::RealHealth, 33);
    Start();
    EXPECT_FLOAT_EQ(health().realHealth, 33);
    EXPECT_FLOAT_EQ(health().playerHealth, 100);  // not saved: the scene's value stays
}

TEST_F(Hero, ASavedFullHealthThatIsNotAPositiveDivisorKeepsTheScenesValue) {
    // playerHealth divides realHealth to give the shown fraction, so both zero and a negative
    // number must be turned down.
    for (float bad : {0.0f, -40.0f}) {
        SCOPED_TRACE(bad);
        game.WriteScene("Empty", R"({"objects": []})");
        game.Start("Empty");
        PreferenceStore& saved = game.engine().system<SavedGame>().secure();
        saved.SetFloat(SaveKeys::PlayerHealth, bad);
        saved.SetFloat(SaveKeys::RealHealth, 50);
        Start();
        EXPECT_FLOAT_EQ(health().playerHealth, 100);
        // Each saved value is judged by itself: the good 50 is taken although the full health
        // beside it was refused, and 50 / 100 gives the 0.5 below.
        EXPECT_FLOAT_EQ(health().realHealth, 50);
        game.Step();
        EXPECT_FLOAT_EQ(health().bloodPercent, 0.5f);
    }
}

// Every save is made at a level exit, with the hero alive: a saved health at or below 0
// is a forged or broken save, and the hero starts with the scene's health, with a warning.
TEST_F(Hero, ASavedHealthAtOrBelowZeroKeepsTheScenesValueWithAWarning) {
    for (float bad : {0.0f, -5.0f}) {
        SCOPED_TRACE(bad);
        game.WriteScene("Empty", R"({"objects": []})");
        game.Start("Empty");
        game.engine().system<SavedGame>().secure().SetFloat(SaveKeys::RealHealth, bad);
        Start();
        EXPECT_FLOAT_EQ(health().realHealth, 80);
        EXPECT_TRUE(game.engine().console().Contains(SaveKeys::RealHealth));
        // Death is decided in the hero's frame, so a hero loaded with no health would show as dead
        // only after this step.
        game.Step();
        EXPECT_FALSE(health().isDead);
    }
}

TEST(HeroData, AZeroFlashScaleIsRefusedAtLoad) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": []})");
    game.WriteScene("Level", R"({"objects": [
        {"name": "Hero", "components": {"PlayerHealth": {"flashScale": 0}}}]})");
    // A valid scene is opened first to get a running engine; the refusal then appears as a false
    // result from OpenNow and a console line with the file, the path and the rule.
    Engine& engine = game.Start("Good");
    EXPECT_FALSE(engine.scenes().OpenNow("Level"));
    EXPECT_TRUE(engine.console().Contains(
        "data/scenes/Level.json: /objects/0/components/PlayerHealth/flashScale: must be above 0"));
}

TEST_F(Hero, VictoryIsRaisedAgainWhileTheBossLiesThereButTheAdShowsOnce) {
    Start(
        R"(, {"name": "Demon", "tag": "Boss", "components": {"BossHealth": {"bossHealth": 10, "bossMaxHealth": 10}}})");
    // Bosses lose health by positive amounts, the opposite sign to the hero's TakeBlood, so 10
    // takes all of this boss's health.
    game.Get<BossHealth>("Demon").BossTakeBlood(10);
    // The dead boss stays in the level, so thirty frames give a repeated ad every chance to
    // appear.
    for (int frame = 0; frame < 30; ++frame) game.Step();
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Victory"));
    EXPECT_TRUE(health().victoryAdShown);
    EXPECT_EQ(Shows(), 1);
}

TEST_F(Hero, WithBothOpponentsTheMiniBossIsWatchedButABossMustExist) {
    Start(
        R"(, {"name": "Demon", "tag": "Boss", "components": {"BossHealth": {"bossHealth": 10, "bossMaxHealth": 10}}},
             {"name": "Warden", "tag": "MiniBoss", "components": {"BossHealth": {"bossHealth": 10, "bossMaxHealth": 10}}})");
    // Written straight to the field, so nothing but the health value itself can trigger a victory.
    game.Get<BossHealth>("Demon").bossHealth = 0;  // not the one watched
    game.Step(3);
    EXPECT_FALSE(animator().GetBool("Victory"));
    game.Get<BossHealth>("Warden").bossHealth = 0;
    game.Step();
    // Accepts either stage of the change: the parameter raised but not yet acted on, or the state
    // already entered.
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Victory") || animator().GetBool("Victory"));
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// A blow that lands over several frames, or two at once, is one cry; the next blow a moment
// later is heard again; a dead hero is silent.
TEST(HeroHurtSound, IsHeardOncePerBlowAtMostEveryFewTenthsOfASecond) {
    TestGame game;
    game.WriteFile("sounds.json", R"({"sounds": {"Ouch": {"length": 0.2,
        "layers": [{"wave": "noise"}]}}})");
    game.WriteScene("Level", R"({"objects": [{"name": "Hero", "tag": "PlayerNinja",
        "components": {"AudioSource": {}, "PlayerHealth": {"realHealth": 100,
                                                           "hurtSound": "sound:Ouch"}}}]})");
    game.Start("Level");
    game.Step();
    auto& audio = game.engine().system<AudioSystem>();
    auto& health = game.Get<PlayerHealth>("Hero");
    int cries = 0;
    uint64_t lastId = 0;
    auto countNew = [&] {
        for (const Voice& voice : audio.ActiveVoices()) {
            // Treats ids as growing with each new voice: one above the highest seen is a new cry,
            // while a voice still sounding from an earlier frame is not counted again.
            if (voice.id > lastId) {
                ++cries;
                lastId = voice.id;
            }
        }
    };
    health.TakeBlood(-5.0f);
    // Two blows before the same frame must share one cry.
    health.TakeBlood(-5.0f);
    health.TakeBlood(10.0f);  // healing is no hurt
    game.Step();
    countNew();
    EXPECT_EQ(cries, 1);
    // Five more blows on consecutive frames fall too soon after the first cry to be heard.
    for (int frame = 0; frame < 5; ++frame) {
        health.TakeBlood(-1.0f);
        game.Step();
        countNew();
    }
    EXPECT_EQ(cries, 1);
    // Twenty quiet frames, a third of a second, are enough for the next blow to be heard.
    game.Step(20);
    health.TakeBlood(-5.0f);
    game.Step();
    countNew();
    EXPECT_EQ(cries, 2);
    // Health stands at 90 by now, so this blow kills; the later one must add no cry.
    health.TakeBlood(-200.0f);
    game.Step(30);
    health.TakeBlood(-5.0f);
    game.Step();
    countNew();
    EXPECT_EQ(cries, 2);
}

}  // namespace
}  // namespace wb::test
