/*
 * Swaps the reset dialog for the options panel, then deletes the saved data through the engine,
 * all within one click.
 */
#include "game/menus/YesResetMenu.h"

#include "game/core/SavedGameReset.h"
#include "game/menus/PanelSwitch.h"

namespace wb {

void YesResetMenu::OnClick() {
    PanelSwitch::Show(optionsPanel);
    PanelSwitch::Hide(resetDialog);
    SavedGameReset::DeleteEverything(engine());
}

}  // namespace wb

using wb::YesResetMenu;

WB_COMPONENT(YesResetMenu) {
    type.Field("optionsPanel", &YesResetMenu::optionsPanel)
        .Field("resetDialog", &YesResetMenu::resetDialog);
}
