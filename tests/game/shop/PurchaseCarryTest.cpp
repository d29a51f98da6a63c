/*
 * Plays one visit to the shop from start to finish: walk to the merchant, buy the fire upgrade and
 * two of the blood item, leave by the exit and compare the values in the next level. Both levels
 * come from the same text with the same starting values, so figures that differ from the scene
 * must have been carried over. The hero's position is set by hand, and Tap drives the shop's own
 * buttons.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Global.h"
#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/Stones.h"
#include "game/player/AttackCol.h"
#include "game/player/PlayerPower.h"
#include "tests/game/core/FlowTestSupport.h"

namespace wb::test {
namespace {

// A level with the shipped shop panels, a merchant and an exit on to `next`.
std::string Level(const std::string& next) {
    // The hero starts at (10, 0, 0), 10 away from the exit at the origin and about 14 from the
    // merchant at (0, 0, 10). With radii of 0.5 and 1 it touches neither trigger until the test
    // moves it.
    const std::string counters = "UI Root/Camera/Anchor-TopRight/Panel/";
    const std::string center = "UI Root/Camera/Anchor-Center/";
    return R"({"objects": [
    {"name": "Ads", "components": {"ADManager": {}}},
    {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0], "components": {
        "Collider": {"shape": "sphere", "radius": 0.5},
        "PlayerHealth": {"adManager": "Ads#ADManager"}, "PlayerSkill": {},
        "PlayerPower": {"playerPower": 20, "realPower": 50, "replySpeed": 0, "weaponHit": "Hero/Sword#AttackCol"}},
     "children": [{"name": "Sword", "components": {"AttackCol": {"damage": 20}}}]},
    {"name": "Merchant", "position": [0, 0, 10], "components": {
        "Collider": {"shape": "sphere", "radius": 1, "isTrigger": true}, "AudioSource": {},
        "SalesManTrigger": {"salesPanel": ")" +
           center + R"(SalesPanel", "dialogPanel": ")" + center + R"(SalesTalkPanel",
            "bloodPanel": ")" +
           center + R"(BloodSaleNumPanel", "firePanel": ")" + center + R"(FireSaleNumPanel"}}},
    {"name": "Exit", "components": {"Collider": {"shape": "sphere", "radius": 1, "isTrigger": true},
        "NextSceneControl": {"nextScene": ")" +
           next + R"(", "heroHealth": "Hero#PlayerHealth",
            "heroPower": "Hero#PlayerPower", "heroSkills": "Hero#PlayerSkill", "adManager": "Ads#ADManager",
            "coinCounter": ")" +
           counters + R"(Coins#CoinsNum", "keyCounter": ")" + counters + R"(Key#KeyNum",
            "stoneCounter": ")" +
           counters + R"(Stones#Stones", "bloodCounter": ")" + counters + R"(Blood#BloodNum",
            "powerCounter": ")" +
           counters + R"(Power#PowerNum"}}},
    {"name": "UI Root", "children": [{"name": "Camera", "children": [
        {"name": "Anchor-TopRight", "children": [{"name": "Panel", "children": [
            {"name": "Coins", "components": {"CoinsNum": {"coins": 130}}},
            {"name": "Key", "components": {"KeyNum": {}}},
            {"name": "Stones", "components": {"Stones": {"stones": 120}}},
            {"name": "Blood", "components": {"BloodNum": {}}},
            {"name": "Power", "components": {"PowerNum": {}}}]}]},
        {"template": "CenterPanels", "children": [{"name": "FireSaleNumPanel", "children": [
            {"name": "FireSureButton", "components": {"FireSureButton": {
                "heroPower": "Hero#PlayerPower", "weaponHit": "Hero/Sword#AttackCol"}}}]}]}]}]}]})";
}

TEST(PurchaseCarry, WhatWasBoughtReachesTheNextLevelThroughTheSaveWithTheBonusCountedOnce) {
    // This singleton outlives a single test, so a scene name left by an earlier one is removed
    // before the game starts.
    Global::GetInstance().nowScene.clear();
    TestGame game;
    game.UseShippedTemplates();
    game.WriteScene("Loading", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Bar", "components": {"UiRect": {}, "Sprite": {}, "Loading": {}},
         "children": [{"name": "Label", "components": {"UiRect": {}, "Label": {}}}]}]}]})");
    game.WriteScene("Level1", Level("Level2"));
    game.WriteScene("Level2", Level("Level1"));
    game.Start("Level1");
    game.Step();
    const std::string center = "UI Root/Camera/Anchor-Center/";
    game.Object("Hero").transform().SetPosition({0, 0, 10});  // at the merchant
    game.Step();
    // The taps follow the order in which the panels open: the talk leads to the sales panel, and
    // that to the panel for the item.
    Tap(game, center + "SalesTalkPanel/BackSales");
    Tap(game, center + "SalesPanel/FireSaleButton");
    Tap(game, center + "FireSaleNumPanel/FireSureButton");
    Tap(game, center + "SalesPanel/BloodSaleButton");
    Tap(game, center + "BloodSaleNumPanel/NumJiaButton");
    Tap(game, center + "BloodSaleNumPanel/NumJiaButton");
    Tap(game, center + "BloodSaleNumPanel/SureBuyButton");
    // 20 from the scene + 150 for the upgrade.
    EXPECT_FLOAT_EQ(game.Get<PlayerPower>("Hero").playerPower, 170.0f);

    game.Object("Hero").transform().SetPosition({0, 0, 0});  // through the exit
    // The way to Level2 takes a number of frames and is waited for, up to 600. ASSERT stops here
    // on failure, since the lookups below would otherwise read the first level.
    ASSERT_TRUE(StepUntilScene(game, "Level2", 600));
    game.Step();
    const std::string counters = "UI Root/Camera/Anchor-TopRight/Panel/";
    const PlayerPower& power = game.Get<PlayerPower>("Hero");
    EXPECT_FLOAT_EQ(power.fireBlend, 1.0f);
    // The save must hold 20 without the bonus, which is added again on loading: 20 + 150. Saving
    // 170 would give 320 here.
    EXPECT_FLOAT_EQ(power.playerPower, 170.0f);
    EXPECT_FLOAT_EQ(game.Get<AttackCol>("Hero/Sword").damage, 170.0f);
    // The scene text of both levels says 130 coins and 120 stones, so 30 and 20 are what was left
    // after paying 100 of each.
    EXPECT_EQ(game.Get<CoinsNum>(counters + "Coins").coins, 30);
    EXPECT_EQ(game.Get<Stones>(counters + "Stones").stones, 20);
    EXPECT_EQ(game.Get<BloodNum>(counters + "Blood").bloodNum, 2);
}

}  // namespace
}  // namespace wb::test
