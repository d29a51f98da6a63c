/*
 * Registers the button with the same label path as AngerNumJiaButton.
 */
#include "game/shop/AngerNumJianButton.h"

using wb::AngerNumJianButton;

WB_COMPONENT(AngerNumJianButton) {
    type.LooksUp(wb::ShopPaths::AngerLabel);
}
