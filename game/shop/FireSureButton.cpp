/*
 * Registers FireSureButton with its two looked-up paths and the fields shared by upgrade buttons.
 */
#include "game/shop/FireSureButton.h"

#include "game/inventory/CounterPaths.h"
#include "game/player/AttackCol.h"

using wb::FireSureButton;

WB_COMPONENT(FireSureButton) {
    type.LooksUp(wb::ShopPaths::FireLabel).LooksUp(wb::CounterPaths::Stones);
    wb::DescribeUpgradeBuyButton(type);
}
