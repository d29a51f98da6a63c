/*
 * Checks the counters for coins, keys, stones and potions: what they load, what pickups add to
 * them, and how potion buttons spend, cool down and switch off. The fixture's Start builds one
 * level with a hero, pickups and counters, optionally after filling the save store. Tests then
 * move the hero onto pickups, click or press the buttons, and step the game, since labels and
 * buttons are brought up to date by the frames. Hero, counters and pickups are all found by their
 * scene paths.
 */
#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PowerNum.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "platform/SavedGame.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

std::string Counter(const std::string& name, const std::string& component,
                    const std::string& fields, const std::string& action = "") {
    // Both the component and its fields are pasted in as JSON text, so `fields` must be the inside
    // of an object without its braces. An empty action leaves the TouchArea with no settings at
    // all. Text() relies on the child being called "Count".
    return R"({"name": ")" + name +
           R"(", "components": {"UiRect": {"width": 120, "height": 40}, "TouchArea": {)" +
           (action.empty() ? "" : R"("action": ")" + action + "\"") + R"(},
        ")" +
           component + R"(": {)" + fields + R"(}}, "children": [
        {"name": "Overlay", "components": {"UiRect": {}, "Sprite": {}}},
        {"name": "Count", "components": {"UiRect": {}, "Label": {}}}]})";
}

class Inventory : public ::testing::Test {
  protected:
    // `firstFrame`: step the level's first frame too.
    void Start(const std::function<void(PreferenceStore&)>& save = {}, bool firstFrame = true) {
        game.WriteTemplate("Sparkle", R"({"name": "Sparkle"})");
        // The hero waits at x = 20 while the pickups lie at x = 0, so nothing is collected until a
        // test moves him. KeyA and KeyB share one spot on purpose. The nesting under "UI Root" has
        // to match the path used in Text() and Get().
        game.WriteScene(
            "Level",
            R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [20, 0, 0], "components": {
                "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
                "Collider#Feet": {"shape": "sphere", "radius": 0.3},
                "PlayerHealth": {"playerHealth": 100, "realHealth": 50}, "PlayerPower": {"realPower": 10, "replySpeed": 0}}},
            {"name": "Grunt", "tag": "Enemy", "position": [20, 0, 5], "components": {"Collider": {"shape": "sphere"}}},
            {"name": "Coin", "position": [0, 0, 0], "components": {"Collider": {"shape": "sphere", "isTrigger": true},
                "AudioSource": {}, "CoinsTrigger": {"amount": 5, "pickupSound": "sound:PickupCoin"}}},
            {"name": "KeyA", "position": [0, 0, 5], "components": {"Collider": {"shape": "sphere", "isTrigger": true}, "KeyTrigger": {}}},
            {"name": "KeyB", "position": [0, 0, 5], "components": {"Collider": {"shape": "sphere", "isTrigger": true}, "KeyTrigger": {}}},
            {"name": "Gem", "position": [0, 0, 10], "components": {"Collider": {"shape": "sphere", "isTrigger": true},
                "StonesTrigger": {"amount": 3, "pickupEffect": "template:Sparkle"}}},
            {"name": "UI Root", "children": [{"name": "Camera", "children": [{"name": "Anchor-TopRight", "children": [
                {"name": "Panel", "children": [)" +
                Counter("Coins", "CoinsNum", R"("coins": 7)") + "," + Counter("Key", "KeyNum", "") +
                "," + Counter("Stones", "Stones", "") + "," +
                Counter("Blood", "BloodNum", R"("bloodNum": 1, "healAmount": 30)", "HealthPotion") +
                "," +
                Counter("Power", "PowerNum", R"("powerNum": 0, "powerAmount": 50)", "PowerPotion") +
                R"(]}]}]}]}]})");
        // Saved values must be there before the level's components start, but the store needs a
        // running engine; the empty level provides one.
        if (save) {
            game.WriteScene("Empty", R"({"objects": []})");
            game.Start("Empty");
            save(game.engine().system<SavedGame>().secure());
        }
        game.Start("Level");
        // Skipped when a test needs its input to arrive in the level's very first frame.
        if (firstFrame) game.Step();
    }
    std::string Text(const char* counter) {
        return game
            .Get<Label>(std::string("UI Root/Camera/Anchor-TopRight/Panel/") + counter + "/Count")
            .text;
    }
    template <class T>
    T& Get(const char* counter) {
        return game.Get<T>(std::string("UI Root/Camera/Anchor-TopRight/Panel/") + counter);
    }
    // Puts the hero straight onto the pickup for one frame, then takes him away for another, so
    // that the next Walk enters it anew. It takes two frames in all, and the target must still
    // exist.
    void Walk(const char* to) {
        game.Object("Hero").transform().SetPosition(game.Object(to).transform().position());
        game.Step();
        game.Object("Hero").transform().SetPosition({20, 0, 0});
        game.Step();
    }
    TestGame game;
};

TEST_F(Inventory, CountersShowTheSceneValuesOrTheSavedOnes) {
    Start();
    // The prefix is a capital X for coins, keys and stones but a small x for potions, and the
    // texts are compared exactly.
    EXPECT_EQ(Text("Coins"), "X7");
    EXPECT_EQ(Text("Blood"), "x1");
    game.Get<KeyNum>("UI Root/Camera/Anchor-TopRight/Panel/Key").KeyNumAdd(-2);
    game.Step();
    EXPECT_EQ(Text("Key"), "X-2");  // shown for one frame, then clamped
    game.Step();
    EXPECT_EQ(Text("Key"), "X0");

    // Starts the level again with saved counts, which win over the scene's: 42 coins instead of 7.
    Start([](PreferenceStore& saved) {
        saved.SetInt(SaveKeys::Coins, 42);
        saved.SetInt(SaveKeys::PowerNum, 0);
    });
    EXPECT_EQ(Text("Coins"), "X42");
    EXPECT_FALSE(game.Object("UI Root/Camera/Anchor-TopRight/Panel/Power")
                     .GetComponent<TouchArea>()
                     ->enabled());
}

// A saved count the game cannot use (text, a negative count, a float) gives the scene's
// value or the nearest sound one, with one warning naming the key.
TEST_F(Inventory, SavedCountsAreCheckedAsTheyAreRead) {
    // One case of each kind: text cannot be a count, so the scene's 7 stays; -5 is raised to 0;
    // the float 3.0 is taken as 3.
    Start([](PreferenceStore& saved) {
        saved.SetString(SaveKeys::Coins, "lots");
        saved.SetInt(SaveKeys::Stones, -5);
        saved.SetFloat(SaveKeys::BloodNum, 3.0f);
    });
    EXPECT_EQ(Text("Coins"), "X7");
    EXPECT_EQ(Text("Stones"), "X0");
    EXPECT_EQ(Text("Blood"), "x3");
    for (const char* key : {"Coins", "Stones", "BloodNum"}) {
        int warnings = 0;
        for (const Console::Line& line : game.engine().console().lines()) {
            // The key is matched with its quotes, so a longer key containing the same word is not
            // counted. The sum catches both a missing warning and one repeated on later frames.
            warnings += line.level == Console::Level::Warning &&
                        line.text.find("key \"" + std::string(key) + "\"") != std::string::npos;
        }
        EXPECT_EQ(warnings, 1) << key;
    }
}

// The hero has two colliders, so every pickup below is entered twice in one frame.
TEST_F(Inventory, OnlyTheHeroCollectsAndEachPickupPaysOnce) {
    Start();
    // The grunt stands where both keys lie, so a pickup that took any collider would pay here.
    game.Object("Grunt").transform().SetPosition({0, 0, 5});
    game.Step(2);
    EXPECT_EQ(Get<KeyNum>("Key").keys, 0);
    Walk("KeyA");  // both keys lie there: one each
    // Two keys met by two colliders could pay four times; two is one payment for each key.
    EXPECT_EQ(Get<KeyNum>("Key").keys, 2);
    Walk("Gem");
    EXPECT_EQ(Get<Stones>("Stones").stones, 3);
    EXPECT_NE(game.engine().Find("Sparkle"), nullptr);
    Walk("Coin");
    Walk("Coin");  // back while its sound still plays: paid once
    EXPECT_EQ(Get<CoinsNum>("Coins").coins, 7 + 5);
    // Being paid does not remove the coin at once: it is still in the scene after both walks,
    // which is what makes the second one a real test.
    EXPECT_NE(game.engine().Find("Coin"), nullptr);
    // The walks took 4 frames and the coin was taken in the first, so 16 more make 19 frames since
    // then, just past the 18 that 0.3 s lasts.
    game.Step(16);
    EXPECT_EQ(game.engine().Find("Coin"), nullptr);  // 0.3 s after it was taken
}

TEST_F(Inventory, APotionHealsAndItsButtonCoolsDownThenStaysOffWhenEmpty) {
    Start();
    BloodNum& blood = Get<BloodNum>("Blood");
    TouchArea& button = *blood.gameObject().GetComponent<TouchArea>();
    EXPECT_TRUE(button.enabled());
    // Called directly, so the potion's effect is tested apart from the input system: 50 health
    // plus a healAmount of 30 gives 80.
    blood.OnClick();
    EXPECT_EQ(blood.bloodNum, 0);
    EXPECT_FLOAT_EQ(game.Get<PlayerHealth>("Hero").realHealth, 80);
    EXPECT_FALSE(button.enabled());
    game.engine().time().SetTimeScale(0.0f);
    // 300 frames would be 5 s, longer than the whole 4 s cooldown, so a timer that ignored the
    // time scale would have run out.
    game.Step(300);
    EXPECT_FLOAT_EQ(blood.cooldownLeft, 4.0f);  // paused with the game
    game.engine().time().SetTimeScale(1.0f);
    // 120 frames are 2 s, half of the cooldown; the tolerance of 0.02 allows for about 4 frames.
    game.Step(120);
    EXPECT_NEAR(blood.cooldownSprite->fillAmount, 0.5f, 0.02f);
    // 241 frames in all, one more than 4 s needs, so rounding in the summed time cannot leave the
    // cooldown open.
    game.Step(121);
    EXPECT_FALSE(blood.inCooldown);
    EXPECT_FALSE(button.enabled());  // nothing left
    blood.BloodNumberAdd(2);         // a purchase
    // The button comes back through the frame's update, so a step is needed after the count
    // changes.
    game.Step();
    EXPECT_TRUE(button.enabled());
    EXPECT_EQ(Text("Blood"), "x2");
}

TEST_F(Inventory, APotionButtonTakesNoTouchWhileItsCountIsZeroOrBelow) {
    Start([](PreferenceStore& saved) { saved.SetInt(SaveKeys::BloodNum, -1); });
    BloodNum& blood = Get<BloodNum>("Blood");
    TouchArea& button = *blood.gameObject().GetComponent<TouchArea>();
    EXPECT_FALSE(button.enabled());
    game.Step();
    EXPECT_FALSE(button.enabled());
    blood.BloodNumberAdd(2);  // a purchase brings it to 1
    game.Step();
    EXPECT_TRUE(button.enabled());
    // Written straight to the field, past BloodNumberAdd, so the button can only go off if the
    // count is looked at again each frame.
    blood.bloodNum = -3;  // taken below 0 some other way while ready
    game.Step();
    EXPECT_FALSE(button.enabled());
}

// Input comes before the counters' first frame: a level entered with none of a potion
// already refuses a press in that frame.
TEST_F(Inventory, NoPotionIsDrunkInTheFirstFrameOfALevelEnteredWithoutAny) {
    Start(
        [](PreferenceStore& saved) {
            saved.SetInt(SaveKeys::BloodNum, 0);
            saved.SetInt(SaveKeys::PowerNum, 0);
        },
        /*firstFrame=*/false);
    HeadlessInput& input = game.engine().system<UiSystem>().headless();
    for (const char* action : {"HealthPotion", "PowerPotion"}) {
        // Both events come before the step, so the game has to notice a press that is already over
        // when the frame begins.
        input.ActionDown(action);  // pressed and let go before the first frame
        input.ActionUp(action);
    }
    game.Step();
    // The scene gives one health potion and the save none. Had the scene's count been used, the
    // press would have healed the hero from 50 to 80; had the zero been ignored, the count would
    // now be -1.
    EXPECT_EQ(Get<BloodNum>("Blood").bloodNum, 0);
    EXPECT_EQ(Get<PowerNum>("Power").powerNum, 0);
    EXPECT_FLOAT_EQ(game.Get<PlayerHealth>("Hero").realHealth, 50);
    EXPECT_FLOAT_EQ(game.Get<PlayerPower>("Hero").realPower, 10);
}

TEST_F(Inventory, APowerPotionPressedGivesPowerOnceAndCoolsDown) {
    Start([](PreferenceStore& saved) { saved.SetInt(SaveKeys::PowerNum, 2); });
    PowerNum& power = Get<PowerNum>("Power");
    PlayerPower& hero = game.Get<PlayerPower>("Hero");
    HeadlessInput& input = game.engine().system<UiSystem>().headless();
    // Down and up each get a frame of their own, so the next call counts as a new press rather
    // than a held button.
    auto press = [&] {
        input.ActionDown("PowerPotion");
        game.Step();
        input.ActionUp("PowerPotion");
        game.Step();
    };
    EXPECT_EQ(Text("Power"), "x2");
    press();
    // The 10 he had plus a powerAmount of 50.
    EXPECT_FLOAT_EQ(hero.realPower, 60);
    EXPECT_EQ(power.powerNum, 1);
    EXPECT_EQ(Text("Power"), "x1");
    EXPECT_TRUE(power.inCooldown);
    press();  // cooling down: the button does not react
    EXPECT_FLOAT_EQ(hero.realPower, 60);
    EXPECT_EQ(power.powerNum, 1);
    // Waits out the cooldown, so that the third press is accepted.
    game.Step(240);
    EXPECT_FALSE(power.inCooldown);
    press();
    // 60 + 50 would be 110; the potion is still used up although 10 of it is lost.
    EXPECT_FLOAT_EQ(hero.realPower, 100);  // capped at the ceiling
    EXPECT_EQ(power.powerNum, 0);
    // The cooldown has to end first, or the disabled button would not show that the empty count
    // keeps it off.
    game.Step(240);
    EXPECT_FALSE(power.gameObject().GetComponent<TouchArea>()->enabled());  // none left
}

}  // namespace
}  // namespace wb::test
