/*
 * Swaps the leave panel for the return-to-menu question on a click; the scene change itself
 * belongs to LeaveGame.
 */
#include "game/menus/LeaveButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void LeaveButton::OnClick() {
    PanelSwitch::Show(toMenuDialog);
    PanelSwitch::Hide(leavePanel);
}

}  // namespace wb

using wb::LeaveButton;

WB_COMPONENT(LeaveButton) {
    type.Field("toMenuDialog", &LeaveButton::toMenuDialog)
        .Field("leavePanel", &LeaveButton::leavePanel);
}
