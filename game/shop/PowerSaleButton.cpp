/*
 * Registers PowerSaleButton with the panel fields shared by the sale buttons.
 */
#include "game/shop/PowerSaleButton.h"

using wb::PowerSaleButton;

WB_COMPONENT(PowerSaleButton) {
    wb::DescribeSaleButton(type);
}
