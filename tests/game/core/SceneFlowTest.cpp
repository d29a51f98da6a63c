/*
 * These tests drive the scene changes of a TestGame with small hand-written scenes: from the menu
 * or an exit, through the loading screen, into a level, and back again after a win or a restart.
 * The target travels in Global's nowScene, which the loading screen reads, while progress travels
 * in the secure store. Each test writes its scenes, starts one, sets stores and fields, then steps
 * frames and checks the scene's name, the saved keys, the ad calls and the console. Frame counts
 * matter, because leaving is delayed by 0.27 s and the loading screen works in the background.
 */
#include <gtest/gtest.h>

#include <regex>

#include "game/core/Global.h"
#include "game/core/Loading.h"
#include "game/core/NextSceneControl.h"
#include "game/core/SaveKeys.h"
#include "game/inventory/CoinsNum.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "platform/SavedGame.h"
#include "platform/ui/Label.h"
#include "tests/game/core/FlowTestSupport.h"

namespace wb::test {
namespace {

// References between components are written as "object path#component": "Ads#ADManager" is the
// ADManager on the root object Ads.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Ads", "components": {"ADManager": {}}},
    {"name": "UI Root", "children": [
        {"name": "Play", "components": {"UiRect": {"width": 200, "height": 60}, "TouchArea": {},
            "BeginButton": {"adManager": "Ads#ADManager"}}}]}]})";

// Loading sits on the bar itself, next to the Sprite whose fill starts at 0, and its label is the
// child found at UI Root/Bar/Label.
constexpr const char* kLoading = R"({"objects": [{"name": "UI Root", "children": [
    {"name": "Bar", "components": {"UiRect": {}, "Sprite": {"fillAmount": 0}, "Loading": {}},
     "children": [{"name": "Label", "components": {"UiRect": {}, "Label": {}}}]}]}]})";

// A level whose exit sends the hero on to "Cave". The hero is a trigger-touching sphere
// placed away from the exit until a test moves it in.
std::string Level(const std::string& power = "") {
    // The power text is spliced in right after "playerPower": 20, inside the same braces, so it
    // must begin with a comma and close nothing. For example, passing , "redCore": 1 gives
    // {"playerPower": 20, "redCore": 1}.
    return R"({"objects": [
    {"name": "Ads", "components": {"ADManager": {}}},
    {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0], "components": {
        "Collider": {"shape": "sphere", "radius": 0.5},
        "PlayerHealth": {"playerHealth": 100, "realHealth": 80, "adManager": "Ads#ADManager"},
        "PlayerPower": {"playerPower": 20)" +
           power + R"(}, "PlayerSkill": {}}},
    {"name": "Exit", "components": {"Collider": {"shape": "sphere", "radius": 1, "isTrigger": true},
        "NextSceneControl": {"nextScene": "Cave", "heroHealth": "Hero#PlayerHealth",
            "heroPower": "Hero#PlayerPower", "heroSkills": "Hero#PlayerSkill", "coinCounter": "UI Root/Coins#CoinsNum",
            "keyCounter": "UI Root/Key#KeyNum", "stoneCounter": "UI Root/Stones#Stones",
            "bloodCounter": "UI Root/Blood#BloodNum", "powerCounter": "UI Root/Power#PowerNum",
            "adManager": "Ads#ADManager"}}},
    {"name": "UI Root", "children": [
        {"name": "Coins", "components": {"CoinsNum": {"coins": 7}}},
        {"name": "Key", "components": {"KeyNum": {"keys": 1}}},
        {"name": "Stones", "components": {"Stones": {"stones": 30}}},
        {"name": "Blood", "components": {"BloodNum": {"bloodNum": 2}}},
        {"name": "Power", "components": {"PowerNum": {"powerNum": 3}}}]}]})";
}

// The game is built anew for every test, with four scenes ready. MapStart and Cave share one
// layout, so a hero leaving the first finds the same counters and components in the second.
class SceneFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Global is a singleton that outlives the fixture, so a target left by an earlier test
        // would otherwise carry over into this one.
        Global::GetInstance().nowScene.clear();
        game.WriteScene("Menu", kMenu);
        game.WriteScene("Loading", kLoading);
        game.WriteScene("MapStart", Level());
        game.WriteScene("Cave", Level());
    }
    // Progress is kept in the secure store; the language choice is kept in the plain one, which
    // the label test opens for itself.
    PreferenceStore& saved() { return game.engine().system<SavedGame>().secure(); }
    // This only moves the hero. The exit notices the touch during the next Step.
    void EnterExit() { game.Object("Hero").transform().SetPosition(Vec3(0.0f)); }
    int Shows() {
        int shows = 0;
        // rfind with position 0 matches only at the start of the call, so this is a prefix test,
        // and each match adds 1.
        for (const std::string& call : game.ads().calls()) shows += call.rfind("Show ", 0) == 0;
        return shows;
    }
    TestGame game;
};

TEST_F(SceneFlow, PlayOpensTheSavedLevelOrTheFirstThroughTheLoadingScreen) {
    struct Case {
        const char* saved;  // null: nothing saved
        const char* opens;
    };
    // "Menu" is a scene that exists but is not a level, and the last case is a path that leads to
    // a level's name. Both must fall back to MapStart, just as an empty store does.
    for (const Case& c : {Case{nullptr, "MapStart"}, Case{"Cave", "Cave"}, Case{"Menu", "MapStart"},
                          Case{"../scenes/Cave", "MapStart"}}) {
        SCOPED_TRACE(c.saved ? c.saved : "empty store");
        game.Start("Menu");
        // Keys left over from the previous case are wiped, so the store holds only this case's
        // scene when Play is tapped.
        saved().DeleteAll();
        if (c.saved) saved().SetString(SaveKeys::NowScene, c.saved);
        game.Step();
        Tap(game, "UI Root/Play");
        EXPECT_EQ(game.ads().calls().back(), "Show 2");  // the interstitial, before the wait
        game.Step(15);
        EXPECT_EQ(game.engine().scenes().currentName(), "Menu") << "before 0.27 s";
        game.Step();  // 0.27 s after the click
        EXPECT_EQ(game.engine().scenes().currentName(), "Loading");
        EXPECT_EQ(Global::GetInstance().nowScene, c.opens);
        // Only a stored name that was not opened counts as refused, here "Menu" and the path. The
        // null test must come first, since a std::string cannot be built from null, and the
        // conversion makes this compare text rather than pointers.
        const bool refused = c.saved && std::string(c.saved) != c.opens;
        EXPECT_EQ(game.engine().console().Contains("is not a level of the game"), refused);
        // Each of the 600 frames sleeps 2 ms, so the background load gets at least 1.2 s of real
        // time.
        EXPECT_TRUE(StepUntilScene(game, c.opens, 600));
    }
}

TEST_F(SceneFlow, TheLoadingLabelShowsWholePercentsOnlyInTheChosenLanguage) {
    struct Case {
        const char* language;  // stored choice; null: none
        const char* pattern;
    };
    // The number group takes 0 to 99 without a leading zero, or 100. regex_match needs the whole
    // text to fit, so "Loading 7%" passes while "Loading 07%", "Loading 7.5%" and a mix of both
    // languages fail. Turkish puts the sign before the number.
    for (const Case& c : {Case{nullptr, "Loading (100|[1-9]?[0-9])%"},
                          Case{"Türkçe", "Yükleniyor %(100|[1-9]?[0-9])"}}) {
        SCOPED_TRACE(c.pattern);
        Global::GetInstance().nowScene = "Cave";
        game.Start("Loading");
        PreferenceStore& plain = game.engine().system<SavedGame>().plain();
        plain.DeleteAll();
        if (c.language) plain.SetString("Language", c.language);
        Label& label = game.Get<Label>("UI Root/Bar/Label");
        const std::regex whole(c.pattern);
        int shown = 0;
        while (game.engine().scenes().currentName() == "Loading") {
            game.Step();
            // The step may have left the loading scene, and the label belongs to that scene, so it
            // must not be read after the change.
            if (game.engine().scenes().currentName() != "Loading") break;
            EXPECT_TRUE(std::regex_match(label.text, whole)) << label.text;
            ++shown;
        }
        // Without this the test would pass even if no label had ever been checked.
        EXPECT_GT(shown, 0);
        EXPECT_EQ(game.engine().scenes().currentName(), "Cave");
    }
}

TEST_F(SceneFlow, ALoadingScreenSentToNoSceneFallsBackToTheMenu) {
    // No scene of this name is written, so the load has nothing to open and the fallback must take
    // over.
    Global::GetInstance().nowScene = "Nowhere";
    game.Start("Loading");
    game.engine().scenes().SetFallbackScene("Menu");
    EXPECT_TRUE(StepUntilScene(game, "Menu", 10));
}

TEST_F(SceneFlow, AnExitSavesTheWholeGameOnceWithTheUpgradeBonusesTakenOff) {
    // The base attack is 20 and the two upgrades add 500 between them, which gives the 520 read
    // below.
    game.WriteScene("MapStart", Level(R"(, "fireBlend": 1, "redCore": 1)"));
    game.Start("MapStart");
    game.Step();
    const float liveAttack = game.Get<PlayerPower>("Hero").playerPower;
    EXPECT_FLOAT_EQ(liveAttack, 520);
    game.Get<PlayerSkill>("Hero").skill2 = 1;  // unlocked in this level
    EnterExit();
    game.Step();
    // A second way in before the scene has changed: a second interstitial, no second save.
    game.Object("Hero").transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    // One frame outside the exit ends the first touch, so that coming back counts as a new entry.
    game.Step();
    EnterExit();
    game.Step();
    EXPECT_EQ(Shows(), 2);
    // The level goes on for 0.27 s after the exit is touched, then saves and leaves.
    game.Step(12);
    EXPECT_FALSE(saved().HasKey(SaveKeys::NowScene));
    EXPECT_EQ(game.engine().scenes().currentName(), "MapStart");
    // The wait runs from the first touch: 14 frames have followed it before this line and 17
    // after. A wait restarted by the second touch would have only 15 behind it, too few going by
    // the Play button's test.
    game.Step(3);
    EXPECT_EQ(game.engine().scenes().currentName(), "Loading");
    // The saved attack is 520 - 500 = 20. If 520 were saved, the bonuses would be added to it
    // again in the next level.
    EXPECT_FLOAT_EQ(saved().GetFloat(SaveKeys::PlayerPower, 0), liveAttack - 500);
    for (const char* key : SaveKeys::kSnapshotOrder) EXPECT_TRUE(saved().HasKey(key)) << key;
    EXPECT_EQ(saved().GetString(SaveKeys::NowScene, ""), "Cave");
    EXPECT_EQ(saved().GetInt(SaveKeys::Coins, 0), 7);
    EXPECT_FLOAT_EQ(saved().GetFloat(SaveKeys::RealHealth, 0), 80);
    EXPECT_FLOAT_EQ(saved().GetFloat(SaveKeys::Skill2, 0), 1);
    // The default is 1 here, so a missing key would fail the check: the locked skill must really
    // be stored as 0.
    EXPECT_FLOAT_EQ(saved().GetFloat(SaveKeys::Skill3, 1), 0);

    ASSERT_TRUE(StepUntilScene(game, "Cave", 600));
    game.Step();
    // Cave's own scene text lists no upgrades, so 520 is reached only if the upgrades were saved
    // and their bonuses were put back on the stored 20.
    EXPECT_FLOAT_EQ(game.Get<PlayerPower>("Hero").playerPower, liveAttack);
}

TEST_F(SceneFlow, ADeadHeroAtTheExitSavesNothingAndStays) {
    game.Start("MapStart");
    game.Step();
    // Dead on arrival, and dying within the moment between entering and leaving.
    game.Get<PlayerHealth>("Hero").realHealth = 0;
    EnterExit();
    // Thirty frames go well past the 0.27 s wait, so a departure that was merely late would show
    // up.
    game.Step(30);
    game.Get<PlayerHealth>("Hero").realHealth = 50;
    game.Object("Hero").transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    game.Step();
    EnterExit();
    game.Step();
    // A negative amount takes health away: 50 - 60 leaves the hero dead while the exit is still
    // waiting.
    game.Get<PlayerHealth>("Hero").TakeBlood(-60);
    game.Step(30);
    EXPECT_EQ(Shows(), 2);  // the death's, and the living entry's
    EXPECT_EQ(game.engine().scenes().currentName(), "MapStart");
    EXPECT_FALSE(saved().HasKey(SaveKeys::NowScene));
    EXPECT_FALSE(saved().HasKey(SaveKeys::RealHealth));
}

TEST_F(SceneFlow, AnExitToNoLevelSavesNothingAndSaysWhichExit) {
    std::string level = Level();
    // The six characters replaced are the word and its two quotes. "Loading" exists as a scene, so
    // the refusal is about it not being a level, not about a missing file.
    level.replace(level.find("\"Cave\""), 6, "\"Loading\"");
    game.WriteScene("MapStart", level);
    game.Start("MapStart");
    game.Step();
    EnterExit();
    game.Step(30);
    EXPECT_EQ(game.engine().scenes().currentName(), "MapStart");
    EXPECT_FALSE(saved().HasKey(SaveKeys::NowScene));
    EXPECT_TRUE(game.engine().console().Contains(
        "MapStart: exit \"Exit\": nextScene \"Loading\" is not a level; nothing is saved"));
}

// The way into the final arena, which holds none of the carried objects itself.
TEST_F(SceneFlow, TheCarryTakesEightObjectsOncePlacesThreeAndSavesNothing) {
    game.WriteScene("Scene2", R"({"objects": [{"name": "Arena Floor"},
        {"name": "Victory", "components": {"UiRect": {}, "TouchArea": {}, "GameAgain": {}}}]})");
    std::string carried;
    // HUD is listed before its parent UI Root, to check that carrying the child does not tear it
    // out of the parent. Left Hand is not listed and must stay behind.
    for (const char* name :
         {"Light", "Hero", "Camera", "UI Root/HUD", "Boss", "UI Root", "Ads", "Merchant"}) {
        carried += std::string(carried.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    game.WriteScene("BossGate", R"({"objects": [
        {"name": "Light"}, {"name": "Camera"}, {"name": "Boss"}, {"name": "Ads"}, {"name": "Merchant"},
        {"name": "UI Root", "children": [{"name": "HUD"}]},
        {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0], "components": {
            "Collider": {"shape": "sphere", "radius": 0.5}}},
        {"name": "Left Hand", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0], "components": {
            "Collider": {"shape": "sphere", "radius": 0.5}}},
        {"name": "Door", "components": {"Collider": {"shape": "sphere", "radius": 1, "isTrigger": true},
            "NextSceneTrigger": {"carriedObjects": [)" +
                                    carried + "]}}}]}");
    Global::GetInstance().nowScene = "Cave";
    game.Start("BossGate");
    game.Step();
    // Both of the hero's colliders reach the door in the same frame.
    game.Object("Hero").transform().SetPosition(Vec3(0.0f));
    game.Object("Left Hand").transform().SetPosition(Vec3(0.0f));
    game.Step();
    // The arena is open within the very frame of the touch, with no loading screen, and so
    // nowScene still names Cave further down.
    ASSERT_EQ(game.engine().scenes().currentName(), "Scene2");
    Scene& arena = game.engine().scene();
    for (const char* name : {"Light", "Hero", "Camera", "Boss", "UI Root", "Ads", "Merchant"}) {
        int copies = 0;
        // Counting roots by name catches an object carried twice, which two colliders touching at
        // once could cause. HUD is not in this list because it is no root.
        for (const GameObject* root : arena.roots()) copies += root->name() == name;
        EXPECT_EQ(copies, 1) << name;
    }
    EXPECT_NE(arena.FindByPath("UI Root/HUD"), nullptr);  // still in its place under the UI root
    EXPECT_EQ(arena.FindByPath("Left Hand"), nullptr);
    EXPECT_EQ(game.Object("Hero").transform().position(), Vec3(0, 0, -11));
    EXPECT_EQ(game.Object("Boss").transform().position(), Vec3(0, 0, 25));
    EXPECT_EQ(game.Object("Merchant").transform().position(), Vec3(-1, 0, -6));
    EXPECT_EQ(Global::GetInstance().nowScene, "Cave");
    game.Step();
    EXPECT_FALSE(saved().HasKey(SaveKeys::NowScene));

    // Playing again in the arena goes back to the level last entered through the loading
    // screen: reloaded, the arena would have no hero.
    Tap(game, "Victory");
    EXPECT_EQ(game.engine().scenes().currentName(), "Loading");
    EXPECT_TRUE(StepUntilScene(game, "Cave", 600));
}

TEST_F(SceneFlow, PlayingAgainRestartsTheLevelFromTheCountersSavedAtItsEntry) {
    game.WriteScene("Cave", R"({"objects": [
        {"name": "UI Root", "children": [{"name": "Coins", "components": {"CoinsNum": {"coins": 1}}}]},
        {"name": "Again", "components": {"UiRect": {}, "TouchArea": {}, "GameAgain": {}}}]})");
    game.Start("Cave");
    // Three different values tell the sources apart: 1 is in the scene text, 40 was saved at entry
    // and 95 is the live count.
    saved().SetInt(SaveKeys::Coins, 40);
    Global::GetInstance().nowScene = "Cave";
    game.Step();
    game.Get<CoinsNum>("UI Root/Coins").coins = 95;  // picked up since the entry
    Tap(game, "Again");
    EXPECT_EQ(game.engine().scenes().currentName(), "Cave");
    // The scene's name would be Cave even if the tap did nothing. The count going from 95 back to
    // 40 proves the reload.
    EXPECT_EQ(game.Get<CoinsNum>("UI Root/Coins").coins, 40);
}

}  // namespace
}  // namespace wb::test
