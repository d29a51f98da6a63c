/*
 * Registers Skill1SalePanel and declares the label path its base class searches.
 */
#include "game/shop/Skill1SalePanel.h"

using wb::Skill1SalePanel;

WB_COMPONENT(Skill1SalePanel) {
    type.LooksUp(wb::ShopPaths::Skill1Label);
}
