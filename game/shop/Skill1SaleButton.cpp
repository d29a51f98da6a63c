/*
 * Registers Skill1SaleButton with the panel fields shared by the sale buttons.
 */
#include "game/shop/Skill1SaleButton.h"

using wb::Skill1SaleButton;

WB_COMPONENT(Skill1SaleButton) {
    wb::DescribeSaleButton(type);
}
