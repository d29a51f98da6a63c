/*
 * Shows the quit question and backdrop on a click; the program does not end here.
 */
#include "game/menus/QuitGame.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void QuitGame::OnClick() {
    PanelSwitch::Show(backdrop);
    PanelSwitch::Show(quitDialog);
}

}  // namespace wb

using wb::QuitGame;

WB_COMPONENT(QuitGame) {
    type.Field("backdrop", &QuitGame::backdrop).Field("quitDialog", &QuitGame::quitDialog);
}
