/*
 * Opens the shipped start map, shows the merchant's wares, compares each price label with the
 * expected figure, then buys the first skill by tapping widgets and tries to buy it again. A
 * widget that Find does not return counts as not shown, which is how the switch from cost to owned
 * is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/inventory/CounterPaths.h"
#include "game/inventory/Stones.h"
#include "game/shop/ShopPriceTag.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiToolkit.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

const std::string kWares = "UI Root/Camera/Anchor-Center/SalesPanel/";
const std::string kPanels = "UI Root/Camera/Anchor-Center/";

// The merchant's row of wares shows what one of each costs before a click, the figure the
// purchase then charges; a one-off item, once bought, says it is owned and is not sold again.
TEST(ShippedShop, EachWareShowsItsPriceAndAOneOffItemOnceBoughtShowsOwnedAndIsNotSoldAgain) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("MapStart"));
    game.Step(300);  // the cover over the first moments has gone
    Engine& engine = game.engine();
    // The lookup includes inactive objects because the panel may still be closed. kWares ends in a
    // slash so that button names can be appended; cutting that last character gives the path of
    // the panel itself.
    UiToolkit::SetActive(
        *engine.scene().FindByPathIncludingInactive(kWares.substr(0, kWares.size() - 1)), true);
    game.Step();
    const struct {
        const char* button;
        const char* figure;
    } wares[] = {{"BloodSaleButton", "50"},  {"PowerSaleButton", "50"},
                 {"KeySaleButton", "100"},   {"FireSaleButton", "100"},
                 {"AngerSaleButton", "250"}, {"Skill1SaleButton", "500"}};
    for (const auto& ware : wares) {
        const GameObject* figure = engine.Find(kWares + ware.button + "/Price/Cost/Figure");
        ASSERT_NE(figure, nullptr) << ware.button;
        EXPECT_EQ(figure->GetComponent<Label>()->text, ware.figure) << ware.button;
        EXPECT_EQ(engine.Find(kWares + ware.button + "/Price/Owned"), nullptr) << ware.button;
    }

    Stones& stones = *engine.Find(CounterPaths::Stones)->GetComponent<Stones>();
    // Enough for two purchases at 500, so a second sale could not be refused for want of stones
    // and would show as 200 instead of 700.
    stones.stones = 1200;
    ASSERT_TRUE(TapWidget(engine, kWares + "Skill1SaleButton"));
    EXPECT_EQ(engine.Find(kPanels + "Skill1SaleNumPanel/Skill1NumJianButton"), nullptr)
        << "a one-off item has no quantity to choose";
    ASSERT_TRUE(TapWidget(engine, kPanels + "Skill1SaleNumPanel/Skill1SureButton"));
    game.Step();
    EXPECT_EQ(stones.stones, 700);
    EXPECT_NE(engine.Find(kWares + "Skill1SaleButton/Price/Owned"), nullptr);
    EXPECT_EQ(engine.Find(kWares + "Skill1SaleButton/Price/Cost"), nullptr);
    EXPECT_NE(engine.Find(kWares + "FireSaleButton/Price/Cost"), nullptr) << "only what was bought";
    // The test accepts either outcome of the first purchase, the quantity panel left open or
    // closed, and taps the sale button only when the panel has to be opened again.
    if (!engine.Find(kPanels + "Skill1SaleNumPanel")) {
        ASSERT_TRUE(TapWidget(engine, kWares + "Skill1SaleButton"));
    }
    ASSERT_TRUE(TapWidget(engine, kPanels + "Skill1SaleNumPanel/Skill1SureButton"));
    game.Step();
    EXPECT_EQ(stones.stones, 700) << "sold twice";
    EXPECT_NE(engine.Find(kPanels + "OwnedMessage"), nullptr);
}

}  // namespace
}  // namespace wb::test
