/*
 * Sells power potions for coins: both counters are found on creation, and a click hands the coin
 * balance, the coin price field and the exchange to the shared BuyQuantity.
 */
#include "game/shop/PowerSureBuyButton.h"

#include "game/inventory/CoinsNum.h"
#include "game/inventory/CounterPaths.h"
#include "game/inventory/PowerNum.h"
#include "game/shop/ShopPaths.h"

namespace wb {

PowerSureBuyButton::PowerSureBuyButton() : BuyButton(ShopPaths::PowerLabel) {}

void PowerSureBuyButton::OnCreate() {
    BuyButton::OnCreate();
    powerCounter = FindAt<PowerNum>(CounterPaths::Power);
    coinCounter = FindAt<CoinsNum>(CounterPaths::Coins);
}

void PowerSureBuyButton::OnClick() {
    // Without both counters the click does nothing, so potions are not added without a coin
    // counter to charge.
    if (!powerCounter || !coinCounter) return;
    BuyQuantity(coinCounter->coins, &NumLabel::coinCost, [this] {
        powerCounter->powerNum += quantityLabel->quantity;
        // The price is negated to make a deduction: 2 potions pass -100.
        coinCounter->CoinsNumAdd(-quantityLabel->coinCost);
    });
}

}  // namespace wb

using wb::PowerSureBuyButton;

WB_COMPONENT(PowerSureBuyButton) {
    type.LooksUp(wb::ShopPaths::PowerLabel)
        .LooksUp(wb::CounterPaths::Power)
        .LooksUp(wb::CounterPaths::Coins);
    wb::DescribeBuyButton(type);
}
