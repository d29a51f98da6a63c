/*
 * Shows the help panel and backdrop on a click; CloseHelpButton is the counterpart that hides
 * them.
 */
#include "game/menus/HelpButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void HelpButton::OnClick() {
    PanelSwitch::Show(helpPanel);
    PanelSwitch::Show(backdrop);
}

}  // namespace wb

using wb::HelpButton;

WB_COMPONENT(HelpButton) {
    type.Field("backdrop", &HelpButton::backdrop).Field("helpPanel", &HelpButton::helpPanel);
}
