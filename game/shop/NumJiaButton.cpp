/*
 * Registers NumJiaButton and declares the label path its base class searches.
 */
#include "game/shop/NumJiaButton.h"

using wb::NumJiaButton;

WB_COMPONENT(NumJiaButton) {
    type.LooksUp(wb::ShopPaths::BloodLabel);
}
