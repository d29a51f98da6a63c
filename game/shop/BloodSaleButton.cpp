/*
 * Registers the potion button through the shared sale button description.
 */
#include "game/shop/BloodSaleButton.h"

using wb::BloodSaleButton;

WB_COMPONENT(BloodSaleButton) {
    wb::DescribeSaleButton(type);
}
