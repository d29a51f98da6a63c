/*
 * Registers the buy button and declares two lookups: the panel's label and the stones counter.
 */
#include "game/shop/AngerSureButton.h"

#include "game/inventory/CounterPaths.h"
#include "game/player/AttackCol.h"

using wb::AngerSureButton;

WB_COMPONENT(AngerSureButton) {
    type.LooksUp(wb::ShopPaths::AngerLabel).LooksUp(wb::CounterPaths::Stones);
    wb::DescribeUpgradeBuyButton(type);
}
