/*
 * Registers the button through the description the sale buttons share.
 */
#include "game/shop/AngerSaleButton.h"

using wb::AngerSaleButton;

WB_COMPONENT(AngerSaleButton) {
    wb::DescribeSaleButton(type);
}
