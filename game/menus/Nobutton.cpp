/*
 * Hides the backdrop and the quit question on a click, undoing what QuitGame shows.
 */
#include "game/menus/Nobutton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void Nobutton::OnClick() {
    PanelSwitch::Hide(backdrop);
    PanelSwitch::Hide(quitDialog);
}

}  // namespace wb

using wb::Nobutton;

WB_COMPONENT(Nobutton) {
    type.Field("backdrop", &Nobutton::backdrop).Field("quitDialog", &Nobutton::quitDialog);
}
