/*
 * Registers FireNumJiaButton and declares the label path its base class searches.
 */
#include "game/shop/FireNumJiaButton.h"

using wb::FireNumJiaButton;

WB_COMPONENT(FireNumJiaButton) {
    type.LooksUp(wb::ShopPaths::FireLabel);
}
