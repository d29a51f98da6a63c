/*
 * Swaps the settings sub-panel for the pause panel on a click and sets the time scale to 0 again.
 */
#include "game/menus/BackButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void BackButton::OnClick() {
    PanelSwitch::Hide(installPanel);
    PanelSwitch::Show(pausePanel);
    engine().time().SetTimeScale(0.0f);
}

}  // namespace wb

using wb::BackButton;

WB_COMPONENT(BackButton) {
    type.Field("pausePanel", &BackButton::pausePanel)
        .Field("installPanel", &BackButton::installPanel);
}
