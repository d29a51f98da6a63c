/*
 * Shows a shop panel and its backdrop on a click; either reference may be unset, and the other is
 * still shown.
 */
#include "game/shop/ShopButton.h"

#include "platform/ui/UiToolkit.h"

namespace wb {

void ShopButton::OnClick() {
    if (shopPanel) UiToolkit::SetActive(*shopPanel, true);
    if (backdrop) UiToolkit::SetActive(*backdrop, true);
}

}  // namespace wb

using wb::ShopButton;

WB_COMPONENT(ShopButton) {
    type.Field("shopPanel", &ShopButton::shopPanel).Field("backdrop", &ShopButton::backdrop);
}
