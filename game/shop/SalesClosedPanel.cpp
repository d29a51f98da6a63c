/*
 * Moves from the merchant's talk to the next panel on a click.
 */
#include "game/shop/SalesClosedPanel.h"

#include "platform/ui/UiToolkit.h"

namespace wb {

void SalesClosedPanel::OnClick() {
    if (gameObject().name() != kButtonName) return;
    // Each reference is checked separately, so an unset one does not block the other.
    if (dialogPanel) UiToolkit::SetActive(*dialogPanel, false);
    if (nextPanel) UiToolkit::SetActive(*nextPanel, true);
}

}  // namespace wb

using wb::SalesClosedPanel;

WB_COMPONENT(SalesClosedPanel) {
    type.Field("dialogPanel", &SalesClosedPanel::dialogPanel)
        .Field("nextPanel", &SalesClosedPanel::nextPanel);
}
