/*
 * Registers NumjianButton and declares the label path its base class searches.
 */
#include "game/shop/NumjianButton.h"

using wb::NumjianButton;

WB_COMPONENT(NumjianButton) {
    type.LooksUp(wb::ShopPaths::BloodLabel);
}
