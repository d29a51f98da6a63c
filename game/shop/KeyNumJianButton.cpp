/*
 * Registers KeyNumJianButton and declares the label path its base class searches.
 */
#include "game/shop/KeyNumJianButton.h"

using wb::KeyNumJianButton;

WB_COMPONENT(KeyNumJianButton) {
    type.LooksUp(wb::ShopPaths::KeyLabel);
}
