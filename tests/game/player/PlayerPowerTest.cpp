/*
 * Runs a hero with a power component and a sword through a real scene and checks how saved values,
 * owned upgrades and frame-by-frame regeneration combine. Start writes the level, stores the saved
 * values first when a test supplies them, then opens the level and steps one frame, so the tests
 * look at state that has already been loaded and updated once. Later changes to the component take
 * effect at the next Step.
 */
#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/player/AttackCol.h"
#include "game/player/PlayerPower.h"
#include "platform/SavedGame.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

class Power : public ::testing::Test {
  protected:
    PlayerPower& Start(const std::function<void(PreferenceStore&)>& save = {}) {
        game.WriteScene("Level", R"({"objects": [{"name": "Hero", "components": {
            "PlayerPower": {"playerPower": 20, "realPower": 50, "replySpeed": 4, "weaponHit": "Hero/Sword#AttackCol",
                            "fireBlendEffect": "Hero/Flames", "redCoreEffect": "Hero/Core"}},
            "children": [{"name": "Sword", "components": {"AttackCol": {"damage": 25}}},
                         {"name": "Flames"}, {"name": "Core"}]}]})");
        // The save store belongs to a running engine, so an empty scene is started first just to
        // reach it. The values must be stored before Level opens, because the power component
        // takes them over as it starts.
        if (save) {
            game.WriteScene("Empty", R"({"objects": []})");
            game.Start("Empty");
            save(game.engine().system<SavedGame>().secure());
        }
        game.Start("Level");
        game.Step();
        return game.Get<PlayerPower>("Hero");
    }
    TestGame game;
};

TEST_F(Power, SavedValuesGetTheOwnedBonusesBackAndSetTheSwordDamage) {
    PlayerPower& power = Start([](PreferenceStore& saved) {
        saved.SetFloat(SaveKeys::PlayerPower, 40);
        saved.SetFloat(SaveKeys::RealPower, 10);
        saved.SetFloat(SaveKeys::FireBlend, 1);
        saved.SetFloat(SaveKeys::RedCore, 1);
    });
    // 40 saved + 150 for the fire blend + 350 for the red core.
    EXPECT_FLOAT_EQ(power.playerPower, 540);
    // The sword keeps what it has beyond the hero's scene power: 25 - 20 leaves 5, and 5 + 540
    // gives 545.
    EXPECT_FLOAT_EQ(game.Get<AttackCol>("Hero/Sword").damage, 25 - 20 + 540);
    EXPECT_FLOAT_EQ(power.realPower, 100);  // 510 is cut at the first frame
    EXPECT_TRUE(game.Object("Hero/Flames").activeSelf());
    EXPECT_TRUE(game.Object("Hero/Core").activeSelf());
}

TEST_F(Power, WithoutSavedValuesTheSceneValuesStandAndNoBonusIsAdded) {
    PlayerPower& power = Start();
    EXPECT_FLOAT_EQ(power.playerPower, 20);
    EXPECT_FLOAT_EQ(game.Get<AttackCol>("Hero/Sword").damage, 25);
    EXPECT_FALSE(game.Object("Hero/Flames").activeSelf());
}

TEST_F(Power, RegenerationLimitsAndTruncatedFraction) {
    PlayerPower& power = Start();
    // Power below zero is brought to 0 before the frame's gain is added, so -5 becomes 4/60 and
    // not -5 + 4/60.
    power.realPower = -5;
    game.Step();
    EXPECT_NEAR(power.realPower, 4.0f / 60.0f, 1e-5f);
    power.realPower = 99.99f;
    game.Step();
    EXPECT_FLOAT_EQ(power.realPower, 100);
    EXPECT_FLOAT_EQ(power.powerPercent, 1);
    // This lands on 37.8 after the step, and the percentage drops the fraction: 37 / 100 is 0.37,
    // not 0.378.
    power.realPower = 37.8f - 4.0f / 60.0f;
    game.Step();
    EXPECT_FLOAT_EQ(power.powerPercent, 0.37f);
}

// An upgrade saved as a whole number (a hand-made or older save) is still owned.
TEST_F(Power, AnUpgradeSavedAsAWholeNumberIsKeptWithAWarning) {
    PlayerPower& power = Start([](PreferenceStore& saved) {
        saved.SetFloat(SaveKeys::PlayerPower, 40);
        saved.SetInt(SaveKeys::FireBlend, 1);
    });
    EXPECT_FLOAT_EQ(power.fireBlend, 1);
    EXPECT_FLOAT_EQ(power.playerPower, 190);
    EXPECT_TRUE(game.engine().console().Contains("key \"FireBlend\" holds the whole number 1"));
}

TEST_F(Power, AFlagOtherThanOneShowsTheEffectButAddsNoBonus) {
    PlayerPower& power =
        Start([](PreferenceStore& saved) { saved.SetFloat(SaveKeys::FireBlend, 2); });
    EXPECT_FLOAT_EQ(power.playerPower, 20);
    EXPECT_TRUE(game.Object("Hero/Flames").activeSelf());
}

}  // namespace
}  // namespace wb::test
