/*
 * Registers the button and declares the label path its constructor uses.
 */
#include "game/shop/AngerNumJiaButton.h"

using wb::AngerNumJiaButton;

WB_COMPONENT(AngerNumJiaButton) {
    type.LooksUp(wb::ShopPaths::AngerLabel);
}
