/*
 * Opens the attribute panel on a click and stops game time.
 */
#include "game/shop/AttributeButton.h"

#include "platform/ui/UiToolkit.h"

namespace wb {

void AttributeButton::OnClick() {
    // Each of the three objects is optional and skipped when unset; the time scale is set to 0 in
    // any case.
    if (attributePanel) UiToolkit::SetActive(*attributePanel, true);
    if (backdrop) UiToolkit::SetActive(*backdrop, true);
    if (hideOnOpen) hideOnOpen->SetActive(false);
    engine().time().SetTimeScale(0.0f);
}

}  // namespace wb

using wb::AttributeButton;

WB_COMPONENT(AttributeButton) {
    type.Field("attributePanel", &AttributeButton::attributePanel)
        .Field("backdrop", &AttributeButton::backdrop)
        .Field("hideOnOpen", &AttributeButton::hideOnOpen);
}
