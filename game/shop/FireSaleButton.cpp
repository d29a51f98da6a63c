/*
 * Registers FireSaleButton with the panel fields shared by the sale buttons.
 */
#include "game/shop/FireSaleButton.h"

using wb::FireSaleButton;

WB_COMPONENT(FireSaleButton) {
    wb::DescribeSaleButton(type);
}
