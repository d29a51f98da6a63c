/*
 * Checks that the health and power bars, their captions and the stat figures follow the hero's
 * PlayerHealth and PlayerPower. The fixture loads one scene with a hero and all the displays; a
 * test changes the hero's fields, steps the game and reads the label texts and fill amounts.
 * HudOrder builds its own game, because it has to fill the save store before the level loads.
 */
#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/hud/BloodUI.h"
#include "game/hud/HudNumber.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class Hud : public ::testing::Test {
  protected:
    void SetUp() override {
        // The numbers are picked to tell sources apart: the health bar's fill of 0.2 matches
        // nothing on the hero, 37.9 shows cutting from rounding, and realPower 50 differs from
        // playerPower 40.
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "components": {
                "PlayerHealth": {"playerHealth": 100, "realHealth": 37.9}, "PlayerPower": {"playerPower": 40, "realPower": 50}}},
            {"name": "HealthBar", "components": {"UiRect": {}, "Sprite": {"fillAmount": 0.2}, "BloodUI": {}},
             "children": [{"name": "Text", "components": {"UiRect": {}, "Label": {}}}]},
            {"name": "PowerBar", "components": {"UiRect": {}, "Sprite": {}, "PowerUI": {}},
             "children": [{"name": "Text", "components": {"UiRect": {}, "Label": {}}}]},
            {"name": "Attack", "components": {"UiRect": {}, "Label": {}, "ATKnumLabel": {}}},
            {"name": "Defence", "components": {"UiRect": {}, "Label": {}, "DEFNumLabel": {}}},
            {"name": "Health", "components": {"UiRect": {}, "Label": {}, "HealthNumLabel": {}}},
            {"name": "Power", "components": {"UiRect": {}, "Label": {}, "PowerNumLabel": {}}}]})");
        game.Start("Level");
    }
    std::string Text(const std::string& path) { return game.Get<Label>(path).text; }
    TestGame game;
};

TEST_F(Hud, BarsStartFullThenFollowTheHeroAndTheHealthFigureIsCutNotRounded) {
    // No frame has been stepped yet, so the scene's 0.2 was already replaced while the level
    // started.
    EXPECT_EQ(game.Get<Sprite>("HealthBar").fillAmount, 1.0f);
    game.Step(2);
    // 37.9 is cut to 37 before the division by 100; rounding would give 0.38.
    EXPECT_FLOAT_EQ(game.Get<Sprite>("HealthBar").fillAmount, 0.37f);
    EXPECT_EQ(Text("HealthBar/Text"), "37/100");
    EXPECT_FLOAT_EQ(game.Get<Sprite>("PowerBar").fillAmount, 0.5f);
}

TEST_F(Hud, TheCaptionsShowTheWholeCurrentHealthAndPower) {
    PlayerHealth& health = game.Get<PlayerHealth>("Hero");
    PlayerPower& power = game.Get<PlayerPower>("Hero");
    // Cutting a 29 that came back as 28.9999 would show 28. The last value, 58.6, must still be
    // cut to 58.
    for (float value : {53.0f, 29.0f, 57.0f, 58.6f}) {  // fractions that come back a hair short
        health.realHealth = value;
        power.realPower = value;
        game.Step(2);
        const std::string whole = std::to_string(static_cast<int>(value));
        EXPECT_EQ(Text("HealthBar/Text"), whole + "/100");
        EXPECT_EQ(Text("PowerBar/Text"), whole + "/100");
    }
    // The loop leaves 58.6, and 80 more would make 138.6, so 100 can only come from a cap.
    power.TakePower(80.0f);  // a potion: the caption follows, never above 100
    game.Step();
    EXPECT_EQ(Text("PowerBar/Text"), "100/100");
}

// Whichever the scene lists first, the display shows the saved hero from the first frame.
TEST(HudOrder, TheDisplayShowsTheSavedHeroWhateverTheSceneOrder) {
    const std::string hero = R"({"name": "Hero", "tag": "PlayerNinja", "components": {
        "PlayerHealth": {"playerHealth": 100, "realHealth": 100}, "PlayerPower": {"playerPower": 20}}})";
    const std::string hud =
        R"({"name": "HealthBar", "components": {"UiRect": {}, "Sprite": {}, "BloodUI": {}},
        "children": [{"name": "Text", "components": {"UiRect": {}, "Label": {}}}]},
        {"name": "Attack", "components": {"UiRect": {}, "Label": {}, "ATKnumLabel": {}}},
        {"name": "Health", "components": {"UiRect": {}, "Label": {}, "HealthNumLabel": {}}})";
    for (bool heroFirst : {true, false}) {
        SCOPED_TRACE(heroFirst);
        TestGame game;
        // The save store belongs to a running engine, so an empty level is started first and the
        // values are in place before the real level's components read them.
        game.WriteScene("Empty", R"({"objects": []})");
        game.WriteScene(
            "Level", "{\"objects\": [" + (heroFirst ? hero + "," + hud : hud + "," + hero) + "]}");
        game.Start("Empty");
        PreferenceStore& saved = game.engine().system<SavedGame>().secure();
        // The saved figures differ from the scene's 100 and 20, so a display that took the scene's
        // values would fail. The percent agrees with the health: 53 / 200 = 0.265.
        saved.SetFloat(SaveKeys::PlayerHealth, 200.0f);
        saved.SetFloat(SaveKeys::RealHealth, 53.0f);
        saved.SetFloat(SaveKeys::BloodPercent, 0.265f);
        saved.SetFloat(SaveKeys::PlayerPower, 40.0f);
        saved.SetFloat(SaveKeys::FireBlend, 1.0f);
        game.Start("Level");
        game.Step();
        EXPECT_EQ(game.Get<Label>("HealthBar/Text").text, "53/200");
        EXPECT_FLOAT_EQ(game.Get<Sprite>("HealthBar").fillAmount, 0.265f);
        // The saved power of 40 plus the fire blend bonus of 150, which the saved 1.0 switches on.
        EXPECT_EQ(game.Get<Label>("Attack").text, "190");
        // This label shows the maximum, not the current 53.
        EXPECT_EQ(game.Get<Label>("Health").text, "200");
    }
}

TEST_F(Hud, StatFiguresShowAttackHalfOfItAsDefenceAndFollowAnUpgradeNextFrame) {
    game.Step(2);
    EXPECT_EQ(Text("Attack"), "40");
    EXPECT_EQ(Text("Defence"), "20");
    // Health and Power show playerHealth and playerPower, not the current 37.9 and 50.
    EXPECT_EQ(Text("Health"), "100");
    EXPECT_EQ(Text("Power"), "40");
    // 40 + 150 + 1 = 191, whose half, 95.5, makes the defence label print a decimal.
    game.Get<PlayerPower>("Hero").playerPower +=
        PlayerPower::kFireBlendBonus + 1.0f;  // an odd value
    game.engine().time().SetTimeScale(0.0f);  // the display still follows while paused
    game.Step();
    EXPECT_EQ(Text("Attack"), "191");
    EXPECT_EQ(Text("Defence"), "95.5");
}

// Whole values lose the decimal point but keep their own zeros: 100 must not shrink to 1, and 0
// must not become an empty text.
TEST(HudNumber, PrintsWholeValuesWithoutDecimals) {
    EXPECT_EQ(HudNumber(100.0f), "100");
    EXPECT_EQ(HudNumber(150.0f), "150");
    EXPECT_EQ(HudNumber(75.5f), "75.5");
    EXPECT_EQ(HudNumber(0.0f), "0");
}

}  // namespace
}  // namespace wb::test
