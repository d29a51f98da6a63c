/*
 * Hides the options panel and backdrop on a click; each is checked separately, so an empty
 * reference does not keep the other open.
 */
#include "game/menus/CloseButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void CloseButton::OnClick() {
    PanelSwitch::Hide(optionsPanel);
    PanelSwitch::Hide(backdrop);
}

}  // namespace wb

using wb::CloseButton;

WB_COMPONENT(CloseButton) {
    type.Field("backdrop", &CloseButton::backdrop)
        .Field("optionsPanel", &CloseButton::optionsPanel);
}
