/*
 * Registers KeyNumJiaButton and declares the label path its base class searches.
 */
#include "game/shop/KeyNumJiaButton.h"

using wb::KeyNumJiaButton;

WB_COMPONENT(KeyNumJiaButton) {
    type.LooksUp(wb::ShopPaths::KeyLabel);
}
