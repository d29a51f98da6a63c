/*
 * Registers PowernumJianButton and declares the label path its base class searches.
 */
#include "game/shop/PowernumJianButton.h"

using wb::PowernumJianButton;

WB_COMPONENT(PowernumJianButton) {
    type.LooksUp(wb::ShopPaths::PowerLabel);
}
