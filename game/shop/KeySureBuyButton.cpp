/*
 * Sells keys for stones: both counters are found on creation, and a click hands the balance, the
 * price field and the exchange itself to the shared BuyQuantity.
 */
#include "game/shop/KeySureBuyButton.h"

#include "game/inventory/CounterPaths.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/Stones.h"
#include "game/shop/ShopPaths.h"

namespace wb {

KeySureBuyButton::KeySureBuyButton() : BuyButton(ShopPaths::KeyLabel) {}

void KeySureBuyButton::OnCreate() {
    BuyButton::OnCreate();
    keyCounter = FindAt<KeyNum>(CounterPaths::Key);
    stoneCounter = FindAt<Stones>(CounterPaths::Stones);
}

void KeySureBuyButton::OnClick() {
    if (!keyCounter || !stoneCounter) return;
    // Three keys chosen through NumAdd cost 3 * 100 = 300 stones, so the exchange adds 3 keys and
    // takes 300 stones.
    BuyQuantity(stoneCounter->stones, &NumLabel::stoneCost, [this] {
        keyCounter->keys += quantityLabel->quantity;
        stoneCounter->StonesNumAdd(-quantityLabel->stoneCost);
    });
}

}  // namespace wb

using wb::KeySureBuyButton;

WB_COMPONENT(KeySureBuyButton) {
    type.LooksUp(wb::ShopPaths::KeyLabel)
        .LooksUp(wb::CounterPaths::Key)
        .LooksUp(wb::CounterPaths::Stones);
    wb::DescribeBuyButton(type);
}
