/*
 * Shows the reset question and backdrop on a click; no saved data is deleted at this point.
 */
#include "game/menus/ResetButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void ResetButton::OnClick() {
    PanelSwitch::Show(resetDialog);
    PanelSwitch::Show(backdrop);
}

}  // namespace wb

using wb::ResetButton;

WB_COMPONENT(ResetButton) {
    type.Field("backdrop", &ResetButton::backdrop).Field("resetDialog", &ResetButton::resetDialog);
}
