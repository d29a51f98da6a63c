/*
 * Builds a small level as JSON, with a hero, a merchant, currency counters and item panels, then
 * clicks the shop's buttons and checks prices, counters, messages and sounds. Free functions write
 * the pieces of the scene, and the fixture's Start joins them and runs the result, so it must come
 * before the helpers that click, step and read back. Tests also write to counters and to the
 * hero's components directly to set up a purchase. The last two tests, for the attribute and shop
 * buttons, use small scenes of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PowerNum.h"
#include "game/inventory/Stones.h"
#include "game/player/AttackCol.h"
#include "game/player/PlayerPower.h"
#include "game/player/PlayerSkill.h"
#include "game/shop/AttributeButton.h"
#include "game/shop/NumLabel.h"
#include "game/shop/ShopButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Label.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

const std::string kCenter = "UI Root/Camera/Anchor-Center/";

// The fields are pasted as they are between the component's braces, so they need commas between
// them but none at the end. Button("Minus", "NumjianButton") gives {"name": "Minus", "components":
// {"NumjianButton": {}}}.
std::string Button(const std::string& name, const std::string& component,
                   const std::string& fields = "") {
    return R"({"name": ")" + name + R"(", "components": {")" + component + R"(": {)" + fields +
           "}}}";
}

// Decides which references a buy button gets. Each kind can report a lack of money; upgrades and
// skills sell once, so they also need the owned message and the hero component that records the
// purchase.
enum class Sold { ByQuantity, Upgrade, Skill };

std::string BuyFields(Sold sold) {
    std::string fields = R"("notEnoughMessage": ")" + kCenter + R"(NotEnough")";
    if (sold != Sold::ByQuantity) fields += R"(, "ownedMessage": ")" + kCenter + R"(Owned")";
    if (sold == Sold::Upgrade) {
        // A reference to a component is an object path, a hash and the component's name. An
        // upgrade changes both the hero's power and the damage of his sword, hence two of them.
        fields += R"(, "heroPower": "Hero#PlayerPower", "weaponHit": "Hero/Sword#AttackCol")";
    }
    if (sold == Sold::Skill) fields += R"(, "heroSkills": "Hero#PlayerSkill")";
    return fields;
}

// An item panel: its quantity label first, then its buttons, closed until its sale
// button opens it.
std::string ItemPanel(const std::string& name, const std::string& minus, const std::string& plus,
                      const std::string& buy, Sold sold) {
    // The Label and the NumLabel share one object, so the same path serves for the text on screen
    // and for the quantity and costs behind it.
    std::string panel = R"({"name": ")" + name + R"(", "active": false, "children": [
        {"name": "NumSprite", "children": [{"name": "Label", "components": {"Label": {}, "NumLabel": {}}}]},
        )" + Button("Minus", minus);
    // The comma is added together with the button, so an empty plus leaves the JSON valid.
    if (!plus.empty()) panel += "," + Button("Plus", plus);
    // The close button is given the path of the very panel that holds it.
    panel += "," + Button("Buy", buy, BuyFields(sold)) + "," +
             Button("Close", "SaleNumPanelCloseButton",
                    R"("panelToClose": ")" + kCenter + name + R"(")") +
             "]}";
    return panel;
}

// These references are shared by the six sale buttons and the merchant, as both must close panels
// and messages. The text ends in a comma and a space: the merchant's fields carry on after it,
// while the sale buttons have to cut those two characters off.
std::string PanelFields() {
    std::string fields;
    for (const auto& [field, panel] : {std::pair{"bloodPanel", "BloodSaleNumPanel"},
                                       {"powerPanel", "PowerSaleNumPanel"},
                                       {"keyPanel", "KeySaleNumPanel"},
                                       {"firePanel", "FireSaleNumPanel"},
                                       {"angerPanel", "AngerSaleNumPanel"},
                                       {"skill1Panel", "Skill1SaleNumPanel"},
                                       {"notEnoughMessage", "NotEnough"},
                                       {"ownedMessage", "Owned"}}) {
        fields += std::string(R"(")") + field + R"(": ")" + kCenter + panel + R"(", )";
    }
    return fields;
}

// Counter("Coins", "CoinsNum", 100, "coins") gives {"name": "Coins", "components": {"CoinsNum":
// {"coins": 100}}}.
std::string Counter(const std::string& name, const std::string& component, int count,
                    const std::string& field) {
    return R"({"name": ")" + name + R"(", "components": {")" + component + R"(": {")" + field +
           R"(": )" + std::to_string(count) + "}}}";
}

struct Purse {
    int coins = 0;
    int stones = 0;
};

class Shop : public ::testing::Test {
  protected:
    // May be called several times in one test, each time writing the level again with a new purse,
    // so the components a test works on are fetched after the call. Without withTalk the merchant
    // has no dialogPanel field, though the Talk panel itself is still in the scene.
    void Start(Purse purse, bool withTalk = true) {
        // LastInterfaceSound returns these names, which is how a test tells a purchase from a
        // refusal.
        game.WriteFile("sounds.json", R"({"sounds": {
            "Purchase": {"length": 0.3, "layers": [{"wave": "sine", "frequency": 1000}]},
            "Refusal": {"length": 0.3, "layers": [{"wave": "sine", "frequency": 200}]},
            "UiClick": {"length": 0.1, "layers": [{"wave": "sine", "frequency": 2000}]}}})");
        const std::string sales = PanelFields();
        std::string saleButtons;
        for (const char* button : {"BloodSaleButton", "PowerSaleButton", "KeySaleButton",
                                   "FireSaleButton", "AngerSaleButton", "Skill1SaleButton"}) {
            // Object and component share one name here. The substr drops the final comma and
            // space, which would otherwise stand before a closing brace.
            saleButtons += (saleButtons.empty() ? "" : ",") +
                           Button(button, button, sales.substr(0, sales.size() - 2));
        }
        // The hero starts at x = 20, well outside the merchant's trigger, which is 3 wide and so
        // reaches 1.5 to each side; nothing opens until a test walks him in. His realPower begins
        // at 50, so that a filled bar can be told from an untouched one.
        game.WriteScene(
            "Level",
            R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "position": [20, 0, 0], "components": {
                "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
                "PlayerHealth": {}, "PlayerSkill": {}, "PlayerPower": {"playerPower": 20, "realPower": 50, "replySpeed": 0,
                                                    "weaponHit": "Hero/Sword#AttackCol"}},
             "children": [{"name": "Sword", "components": {"AttackCol": {"damage": 20}}}]},
            {"name": "Merchant", "tag": "SalesMan", "components": {
                "Collider": {"size": [3, 2, 3], "isTrigger": true}, "AudioSource": {},
                "SalesManTrigger": {)" +
                sales + R"("salesPanel": ")" + kCenter +
                R"(Sales", "greetingSound": "sound:UiClick")" +
                (withTalk ? R"(, "dialogPanel": ")" + kCenter + R"(Talk")" : std::string()) +
                R"(}}},
            {"name": "UI Root", "children": [{"name": "Camera", "children": [
                {"name": "Anchor-TopRight", "children": [{"name": "Panel", "children": [)" +
                Counter("Coins", "CoinsNum", purse.coins, "coins") + "," +
                Counter("Key", "KeyNum", 0, "keys") + "," +
                Counter("Stones", "Stones", purse.stones, "stones") + "," +
                Counter("Blood", "BloodNum", 0, "bloodNum") + "," +
                Counter("Power", "PowerNum", 0, "powerNum") + R"(]}]},
                {"name": "Anchor-Center", "children": [
                    {"name": "Talk", "active": false, "children": [)" +
                Button("BackSales", "SalesClosedPanel",
                       R"("dialogPanel": ")" + kCenter + R"(Talk", "nextPanel": ")" + kCenter +
                           R"(Sales")") +
                "," +
                Button("Thanks", "SalesClosedPanel",
                       R"("dialogPanel": ")" + kCenter + R"(Talk", "nextPanel": ")" + kCenter +
                           R"(Sales")") +
                R"(]},
                    {"name": "Sales", "active": false, "children": [)" +
                saleButtons + "]}," +
                ItemPanel("BloodSaleNumPanel", "NumjianButton", "NumJiaButton", "SureBuyButton",
                          Sold::ByQuantity) +
                "," +
                ItemPanel("PowerSaleNumPanel", "PowernumJianButton", "PowerNumJiaButton",
                          "PowerSureBuyButton", Sold::ByQuantity) +
                "," +
                ItemPanel("KeySaleNumPanel", "KeyNumJianButton", "KeyNumJiaButton",
                          "KeySureBuyButton", Sold::ByQuantity) +
                "," +
                ItemPanel("FireSaleNumPanel", "FireNumJianButton", "FireNumJiaButton",
                          "FireSureButton", Sold::Upgrade) +
                "," +
                ItemPanel("AngerSaleNumPanel", "AngerNumJianButton", "AngerNumJiaButton",
                          "AngerSureButton", Sold::Upgrade) +
                "," +
                ItemPanel("Skill1SaleNumPanel", "Skill1NumJianButton", "Skill1SalePanel",
                          "Skill1SureButton", Sold::Skill) +
                R"(,
                    {"name": "NotEnough", "active": false}, {"name": "Owned", "active": false}]}]}]}]})");
        game.Start("Level");
        // Lets the new objects start before a test clicks them.
        game.Step();
    }

    // Paths are relative to the centre anchor, where the panels and messages are. The counters
    // hang under another anchor and are reached through Count.
    GameObject& At(const std::string& path) { return game.Object(kCenter + path); }
    // The interface sound last started, if any.
    std::string LastInterfaceSound() {
        // Later voices overwrite earlier ones, so the last in the list wins, and the result is
        // empty when none is on the interface bus. Tests ask right after the click, with no step
        // between.
        std::string last;
        for (const Voice& voice : game.engine().system<AudioSystem>().ActiveVoices()) {
            if (voice.bus == Bus::Interface) last = voice.clip->name;
        }
        return last;
    }
    // Reads the object's own flag, whatever its parents are set to.
    bool Shown(const std::string& path) { return At(path).activeSelf(); }
    void Click(const std::string& path) {
        // Calls the handlers directly, with no pointer or hit test involved. That is why Open can
        // press a sale button while the Sales panel around it is inactive, as it is in most of
        // these tests.
        for (const auto& component : At(path).components()) component->OnClick();
    }
    // Opens an item panel through its sale button and lets its widgets start.
    void Open(const std::string& saleButton) {
        Click("Sales/" + saleButton);
        game.Step();
    }
    // The reference is to the live component, so a test can keep it and read new values after
    // further clicks.
    NumLabel& Price(const std::string& panel) {
        return *At(panel + "/NumSprite/Label").GetComponent<NumLabel>();
    }
    template <class T>
    T& Count(const char* name) {
        // T has to be the component that the named counter carries. The result is a reference so
        // that tests can also set the count, for example to refill the stones between two
        // purchases.
        return game.Get<T>(std::string("UI Root/Camera/Anchor-TopRight/Panel/") + name);
    }
    void Walk(Vec3 to) {
        // The hero is placed there at once, not moved along a path; the step that follows lets the
        // merchant's trigger notice that he entered or left.
        game.Object("Hero").transform().SetPosition(to);
        game.Step();
    }

    // GoogleTest builds a new fixture for each test, so nothing carries over between tests, while
    // repeated calls of Start within one test share this game.
    TestGame game;
};

TEST_F(Shop, QuantityButtonsBuildThePriceAndNothingGoesBelowZero) {
    Start({});
    Open("BloodSaleButton");
    Click("BloodSaleNumPanel/Minus");  // on a fresh panel
    game.Step();
    // The text and the values behind it are checked apart: the label reads -1 while the quantity
    // and both costs are 0.
    EXPECT_EQ(At("BloodSaleNumPanel/NumSprite/Label").GetComponent<Label>()->text, "-1");
    const NumLabel& blood = Price("BloodSaleNumPanel");
    EXPECT_EQ(blood.quantity, 0);
    EXPECT_EQ(blood.coinCost, 0);
    EXPECT_EQ(blood.stoneCost, 0);

    Open("KeySaleButton");
    // Three clicks with no step between them must all count: 3 keys at 100 stones and 50 coins
    // each give 300 and 150.
    for (int i = 0; i < 3; ++i) Click("KeySaleNumPanel/Plus");
    game.Step(2);
    EXPECT_EQ(At("KeySaleNumPanel/NumSprite/Label").GetComponent<Label>()->text, "3");
    EXPECT_EQ(Price("KeySaleNumPanel").stoneCost, 300);
    EXPECT_EQ(Price("KeySaleNumPanel").coinCost, 150);

    for (const auto& [panel, saleButton] : {std::pair{"FireSaleNumPanel", "FireSaleButton"},
                                            {"AngerSaleNumPanel", "AngerSaleButton"},
                                            {"Skill1SaleNumPanel", "Skill1SaleButton"}}) {
        SCOPED_TRACE(panel);
        Open(saleButton);
        EXPECT_EQ(Price(panel).quantity, 1);
        // The one-off items are pinned at a quantity of 1. Minus is tried both before and after
        // plus, with a check after each step, so neither direction may move it even for a moment.
        for (const char* button : {"/Minus", "/Plus", "/Minus"}) {
            Click(panel + std::string(button));
            game.Step();
            EXPECT_EQ(Price(panel).quantity, 1);
        }
    }
}

TEST_F(Shop, ASaleButtonOpensItsPanelAndClosesTheOthersAndTheMessages) {
    Start({});
    Open("BloodSaleButton");
    // Both messages are shown by hand, so that finding them hidden later proves that the sale
    // button closed them.
    At("NotEnough").SetActive(true);
    At("Owned").SetActive(true);
    Open("FireSaleButton");
    for (const char* panel : {"BloodSaleNumPanel", "PowerSaleNumPanel", "KeySaleNumPanel",
                              "AngerSaleNumPanel", "Skill1SaleNumPanel", "NotEnough", "Owned"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    EXPECT_TRUE(Shown("FireSaleNumPanel"));
    Click("FireSaleNumPanel/Close");
    EXPECT_FALSE(Shown("FireSaleNumPanel"));
}

// One purchase and the state it must leave. For a refusal the amounts after it equal the purse and
// the item counts stay at 0.
struct Order {
    const char* saleButton;
    const char* panel;
    int plusClicks;
    Purse purse;
    bool sold;
    int coinsAfter, stonesAfter, bloodAfter, powerAfter, keysAfter;
};

TEST_F(Shop, APurchaseIsPaidWhenTheCurrencyCoversItAndARefusalChangesNothing) {
    // Blood and power cost 50 coins each, keys 100 stones. Both refusals fall one short, 149
    // against 3 x 50 and 199 against 2 x 100, with plenty of the other currency in the purse, so
    // they also show that one does not stand in for the other. In the sale of two keys, 250 - 200
    // leaves 50.
    const Order orders[] = {
        // Coins exactly the price: sold, nothing left.
        {"BloodSaleButton", "BloodSaleNumPanel", 2, {100, 0}, true, 0, 0, 2, 0, 0},
        {"PowerSaleButton", "PowerSaleNumPanel", 3, {149, 500}, false, 149, 500, 0, 0, 0},
        {"PowerSaleButton", "PowerSaleNumPanel", 1, {60, 0}, true, 10, 0, 0, 1, 0},
        // Keys cost stones only, whatever coinCost says.
        {"KeySaleButton", "KeySaleNumPanel", 2, {0, 250}, true, 0, 50, 0, 0, 2},
        {"KeySaleButton", "KeySaleNumPanel", 2, {1000, 199}, false, 1000, 199, 0, 0, 0},
        // Nothing chosen: sold for nothing, no message.
        {"KeySaleButton", "KeySaleNumPanel", 0, {0, 0}, true, 0, 0, 0, 0, 0},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(std::string(order.panel) + " x" + std::to_string(order.plusClicks));
        Start(order.purse);
        Open(order.saleButton);
        for (int i = 0; i < order.plusClicks; ++i) Click(std::string(order.panel) + "/Plus");
        // No step separates the last plus from the purchase, so the price must follow each click
        // at once and not wait for the next update.
        Click(std::string(order.panel) + "/Buy");
        EXPECT_EQ(Shown("NotEnough"), !order.sold);
        EXPECT_EQ(LastInterfaceSound(), order.sold ? "Purchase" : "Refusal");
        EXPECT_EQ(Count<CoinsNum>("Coins").coins, order.coinsAfter);
        EXPECT_EQ(Count<Stones>("Stones").stones, order.stonesAfter);
        EXPECT_EQ(Count<BloodNum>("Blood").bloodNum, order.bloodAfter);
        EXPECT_EQ(Count<PowerNum>("Power").powerNum, order.powerAfter);
        EXPECT_EQ(Count<KeyNum>("Key").keys, order.keysAfter);
        // Sold or refused, the player chooses again.
        EXPECT_EQ(Price(order.panel).quantity, 0);
        // Only the cost in the currency that pays is checked; a key panel carries a coin cost as
        // well, which is left out here.
        const bool paysInStones = std::string(order.panel).starts_with("Key");
        EXPECT_EQ(paysInStones ? Price(order.panel).stoneCost : Price(order.panel).coinCost, 0);
    }
}

struct Upgrade {
    const char* sale;  // the button that opens its panel
    const char* panel;
    // A pointer to member lets one test body read whichever field records this upgrade; the field
    // is a float that becomes 1 once bought.
    float PlayerPower::*owned;
    int32_t price;
    float bonus;
};

// GoogleTest finds this overload by argument type and uses it to show the parameter in its output,
// which otherwise would be a dump of bytes.
void PrintTo(const Upgrade& upgrade, std::ostream* out) {
    *out << upgrade.sale;
}

// Adding the parameter interface to the existing fixture gives the parameterised tests the same
// scene and helpers as the plain ones.
class Upgrades : public Shop, public ::testing::WithParamInterface<Upgrade> {};

// An upgrade raises attack and damage at once, fills the power bar, and sells once.
TEST_P(Upgrades, RaiseAttackAndDamageAtOnceFillThePowerBarAndSellOnce) {
    const Upgrade& upgrade = GetParam();
    // The 50 stones on top of the price must be left over, which shows that exactly the price was
    // taken.
    Start({0, upgrade.price + 50});
    Open(upgrade.sale);
    PlayerPower& power = game.Get<PlayerPower>("Hero");
    const std::string panel = upgrade.panel;
    Click(panel + "/Buy");
    // Checked before any step, so the purchase itself has to raise the hero's attack and the
    // sword's damage. The power bar is read only after the step below.
    EXPECT_FLOAT_EQ(power.*upgrade.owned, 1.0f);
    EXPECT_FLOAT_EQ(power.playerPower, 20.0f + upgrade.bonus);
    EXPECT_FLOAT_EQ(game.Get<AttackCol>("Hero/Sword").damage, 20.0f + upgrade.bonus);
    EXPECT_EQ(Count<Stones>("Stones").stones, 50);
    game.Step();
    EXPECT_FLOAT_EQ(power.realPower, 100.0f);  // 50 + the bonus, cut back
    EXPECT_FLOAT_EQ(power.powerPercent, 1.0f);

    // 400 covers either price, 100 or 250, so the refusal can only come from the item being owned
    // already.
    Count<Stones>("Stones").stones = 400;
    Click(panel + "/Buy");  // owned: the owned message, no stones taken
    EXPECT_TRUE(Shown("Owned"));
    EXPECT_EQ(LastInterfaceSound(), "Refusal");
    EXPECT_FALSE(Shown("NotEnough"));
    EXPECT_EQ(Count<Stones>("Stones").stones, 400);
    EXPECT_FLOAT_EQ(power.playerPower, 20.0f + upgrade.bonus);
    // The one-off quantity remains 1 even though the cost is now 0.
    EXPECT_EQ(Price(panel).quantity, 1);
    EXPECT_EQ(Price(panel).stoneCost, 0);
    // The message is still up after 118 steps and gone after 121, which brackets two seconds at 60
    // steps a second with a little room on both sides.
    game.Step(118);
    EXPECT_TRUE(Shown("Owned"));
    game.Step(3);
    EXPECT_FALSE(Shown("Owned"));
}

// The values follow the order of the fields in Upgrade. From a base of 20, the first must reach
// 170 and the second 370.
INSTANTIATE_TEST_SUITE_P(FireAndAnger, Upgrades,
                         ::testing::Values(Upgrade{"FireSaleButton", "FireSaleNumPanel",
                                                   &PlayerPower::fireBlend, 100, 150},
                                           Upgrade{"AngerSaleButton", "AngerSaleNumPanel",
                                                   &PlayerPower::redCore, 250, 350}),
                         [](const ::testing::TestParamInfo<Upgrade>& testCase) {
                             // The panel's name becomes part of the test's name, so it must be
                             // unique in this list and hold no characters that GoogleTest rejects,
                             // such as spaces or slashes.
                             return std::string(testCase.param.panel);
                         });

TEST_F(Shop, AnOwnerShortOfStonesHearsHeIsShortNotThatHeOwnsIt) {
    Start({0, 249});
    // Both grounds for refusal hold at once: the upgrade is owned, and 249 is one stone below its
    // price of 250. The shortage must win, so the stones have to be compared before ownership.
    game.Get<PlayerPower>("Hero").redCore = 1.0f;
    Open("AngerSaleButton");
    Click("AngerSaleNumPanel/Buy");
    EXPECT_TRUE(Shown("NotEnough"));
    EXPECT_FALSE(Shown("Owned"));
    EXPECT_EQ(Count<Stones>("Stones").stones, 249);
    EXPECT_FLOAT_EQ(game.Get<PlayerPower>("Hero").playerPower, 20.0f);
}

TEST_F(Shop, TheFirstSkillSellsOnceForFiveHundredStones) {
    // One stone short at first. Then 600 - 500 leaves 100, and the final 500 would be exactly
    // enough, so the last refusal must be due to ownership.
    Start({0, 499});
    Open("Skill1SaleButton");
    PlayerSkill& skills = game.Get<PlayerSkill>("Hero");
    Click("Skill1SaleNumPanel/Buy");
    EXPECT_TRUE(Shown("NotEnough"));
    EXPECT_FLOAT_EQ(skills.skill1, 0.0f);
    Count<Stones>("Stones").stones = 600;
    Click("Skill1SaleNumPanel/Buy");
    EXPECT_FLOAT_EQ(skills.skill1, 1.0f);
    EXPECT_EQ(Count<Stones>("Stones").stones, 100);
    Count<Stones>("Stones").stones = 500;
    Click("Skill1SaleNumPanel/Buy");
    EXPECT_TRUE(Shown("Owned"));
    EXPECT_EQ(Count<Stones>("Stones").stones, 500);
    EXPECT_EQ(Price("Skill1SaleNumPanel").quantity, 1);
    EXPECT_EQ(Price("Skill1SaleNumPanel").stoneCost, 0);
}

TEST_F(Shop, TheMessageGoesTwoSecondsAfterTheFirstRefusal) {
    Start({0, 0});
    Open("AngerSaleButton");
    Click("AngerSaleNumPanel/Buy");
    game.Step(60);
    Click("AngerSaleNumPanel/Buy");  // shown again, still hidden by the first timer
    // Now 118 steps since the first refusal but 58 since the second. Four more pass the two
    // seconds of the first only; a timer restarted by the second click would keep the message up
    // until about step 180.
    game.Step(58);
    EXPECT_TRUE(Shown("NotEnough"));
    game.Step(4);
    EXPECT_FALSE(Shown("NotEnough"));
}

TEST_F(Shop, TheMerchantsAreaOpensHisTalkThenHisWaresAndClosesEverythingOnLeaving) {
    Start({});
    Walk({0, 0, 0});
    EXPECT_TRUE(Shown("Talk"));
    EXPECT_FALSE(Shown("Sales"));
    EXPECT_TRUE(game.Get<AudioSource>("Merchant").isPlaying());
    // Both buttons carry the same component with the same fields, so only the object's name can
    // tell them apart.
    Click("Talk/Thanks");  // not the "BackSales" button: nothing
    EXPECT_TRUE(Shown("Talk"));
    Click("Talk/BackSales");
    EXPECT_FALSE(Shown("Talk"));
    EXPECT_TRUE(Shown("Sales"));
    Open("KeySaleButton");
    // With a quantity of 0 this purchase costs nothing and raises no message, so the two messages
    // are shown by hand to see that leaving closes them as well.
    Click("KeySaleNumPanel/Buy");
    At("NotEnough").SetActive(true);
    At("Owned").SetActive(true);
    Walk({20, 0, 0});
    for (const char* panel : {"Talk", "Sales", "KeySaleNumPanel", "NotEnough", "Owned"}) {
        EXPECT_FALSE(Shown(panel)) << panel;
    }
    EXPECT_FALSE(game.Get<AudioSource>("Merchant").isPlaying());

    // With no dialogPanel to open, entering the area must lead straight to the wares.
    Start({}, false);  // a merchant with nothing to say
    Walk({0, 0, 0});
    EXPECT_TRUE(Shown("Sales"));
}

TEST(AttributeButton, OpensThePanelOverTheBackdropAndStopsGameTime) {
    TestGame game;
    game.WriteScene("Level", R"({"objects": [
        {"name": "Hud"}, {"name": "Backdrop", "active": false},
        {"name": "Attributes", "active": false},
        {"name": "Open", "components": {"AttributeButton": {
            "attributePanel": "Attributes", "backdrop": "Backdrop", "hideOnOpen": "Hud"}}}]})");
    game.Start("Level");
    game.Step();
    game.Object("Open").GetComponent<AttributeButton>()->OnClick();
    EXPECT_TRUE(game.Object("Attributes").activeSelf());
    EXPECT_TRUE(game.Object("Backdrop").activeSelf());
    EXPECT_FALSE(game.Object("Hud").activeSelf());
    // A scale of 0 stops game time while the panel is open, in contrast to the shop's button
    // below, which has to leave the scale at 1.
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f);
}

TEST(ShopButton, OpensItsPanelOverTheBackdropAndLeavesTimeRunning) {
    TestGame game;
    game.WriteScene("Level", R"({"objects": [
        {"name": "Backdrop", "active": false}, {"name": "Wares", "active": false},
        {"name": "Open", "components": {"ShopButton": {"shopPanel": "Wares", "backdrop": "Backdrop"}}}]})");
    game.Start("Level");
    game.Step();
    // Calls the handler itself, after the step that lets the component start. This button is given
    // no object to hide, only the panel and its backdrop.
    game.Object("Open").GetComponent<ShopButton>()->OnClick();
    EXPECT_TRUE(game.Object("Wares").activeSelf());
    EXPECT_TRUE(game.Object("Backdrop").activeSelf());
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace wb::test
