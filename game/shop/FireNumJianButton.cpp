/*
 * Registers FireNumJianButton and declares the label path its base class searches.
 */
#include "game/shop/FireNumJianButton.h"

using wb::FireNumJianButton;

WB_COMPONENT(FireNumJianButton) {
    type.LooksUp(wb::ShopPaths::FireLabel);
}
