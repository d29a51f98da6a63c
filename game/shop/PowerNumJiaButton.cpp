/*
 * Registers PowerNumJiaButton and declares the label path its base class searches.
 */
#include "game/shop/PowerNumJiaButton.h"

using wb::PowerNumJiaButton;

WB_COMPONENT(PowerNumJiaButton) {
    type.LooksUp(wb::ShopPaths::PowerLabel);
}
