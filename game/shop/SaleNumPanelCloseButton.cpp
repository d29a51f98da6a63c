/*
 * Registers SaleNumPanelCloseButton with the panel reference its click handler hides.
 */
#include "game/shop/SaleNumPanelCloseButton.h"

using wb::SaleNumPanelCloseButton;

WB_COMPONENT(SaleNumPanelCloseButton) {
    type.Field("panelToClose", &SaleNumPanelCloseButton::panelToClose);
}
