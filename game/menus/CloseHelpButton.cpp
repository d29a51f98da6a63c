/*
 * Hides the help panel and backdrop on a click, the two things HelpButton shows; an empty
 * reference is passed over.
 */
#include "game/menus/CloseHelpButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void CloseHelpButton::OnClick() {
    PanelSwitch::Hide(helpPanel);
    PanelSwitch::Hide(backdrop);
}

}  // namespace wb

using wb::CloseHelpButton;

WB_COMPONENT(CloseHelpButton) {
    type.Field("backdrop", &CloseHelpButton::backdrop)
        .Field("helpPanel", &CloseHelpButton::helpPanel);
}
