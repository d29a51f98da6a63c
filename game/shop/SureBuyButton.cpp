/*
 * Sells health potions for coins: both counters are found on creation, and a click hands the coin
 * balance, the coin price field and the exchange to the shared BuyQuantity.
 */
#include "game/shop/SureBuyButton.h"

#include "game/inventory/BloodNum.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/CounterPaths.h"
#include "game/shop/ShopPaths.h"

namespace wb {

SureBuyButton::SureBuyButton() : BuyButton(ShopPaths::BloodLabel) {}

void SureBuyButton::OnCreate() {
    BuyButton::OnCreate();
    bloodCounter = FindAt<BloodNum>(CounterPaths::Blood);
    coinCounter = FindAt<CoinsNum>(CounterPaths::Coins);
}

void SureBuyButton::OnClick() {
    if (!bloodCounter || !coinCounter) return;
    BuyQuantity(coinCounter->coins, &NumLabel::coinCost, [this] {
        // Quantity and price come from the same label: 4 potions chosen through NumAdd add 4 and
        // take 200 coins.
        bloodCounter->BloodNumberAdd(quantityLabel->quantity);
        coinCounter->CoinsNumAdd(-quantityLabel->coinCost);
    });
}

}  // namespace wb

using wb::SureBuyButton;

WB_COMPONENT(SureBuyButton) {
    type.LooksUp(wb::ShopPaths::BloodLabel)
        .LooksUp(wb::CounterPaths::Blood)
        .LooksUp(wb::CounterPaths::Coins);
    wb::DescribeBuyButton(type);
}
