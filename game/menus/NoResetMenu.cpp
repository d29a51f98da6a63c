/*
 * Swaps the reset question for the options panel on a click, touching neither the saved game nor
 * the backdrop.
 */
#include "game/menus/NoResetMenu.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void NoResetMenu::OnClick() {
    PanelSwitch::Show(optionsPanel);
    PanelSwitch::Hide(resetDialog);
}

}  // namespace wb

using wb::NoResetMenu;

WB_COMPONENT(NoResetMenu) {
    type.Field("optionsPanel", &NoResetMenu::optionsPanel)
        .Field("resetDialog", &NoResetMenu::resetDialog);
}
