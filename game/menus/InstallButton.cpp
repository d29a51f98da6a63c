/*
 * Swaps the pause panel for the settings sub-panel on a click and broadcasts OnPauseGame, leaving
 * the time scale as it is.
 */
#include "game/menus/InstallButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void InstallButton::OnClick() {
    PanelSwitch::Show(installPanel);
    PanelSwitch::Hide(pausePanel);
    engine().Broadcast("OnPauseGame");
}

}  // namespace wb

using wb::InstallButton;

WB_COMPONENT(InstallButton) {
    type.Field("pausePanel", &InstallButton::pausePanel)
        .Field("installPanel", &InstallButton::installPanel);
}
