/*
 * Registers KeySaleButton with the panel fields shared by the sale buttons.
 */
#include "game/shop/KeySaleButton.h"

using wb::KeySaleButton;

WB_COMPONENT(KeySaleButton) {
    wb::DescribeSaleButton(type);
}
