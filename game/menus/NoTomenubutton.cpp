/*
 * Swaps the return-to-menu question for the pause panel on a click; the time scale is left alone,
 * which keeps the game paused.
 */
#include "game/menus/NoTomenubutton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void NoTomenubutton::OnClick() {
    PanelSwitch::Show(pausePanel);
    PanelSwitch::Hide(toMenuDialog);
}

}  // namespace wb

using wb::NoTomenubutton;

WB_COMPONENT(NoTomenubutton) {
    type.Field("pausePanel", &NoTomenubutton::pausePanel)
        .Field("toMenuDialog", &NoTomenubutton::toMenuDialog);
}
