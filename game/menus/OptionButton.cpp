/*
 * Shows the options panel and backdrop on a click; CloseButton is the counterpart that hides them.
 */
#include "game/menus/OptionButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void OptionButton::OnClick() {
    PanelSwitch::Show(optionsPanel);
    PanelSwitch::Show(backdrop);
}

}  // namespace wb

using wb::OptionButton;

WB_COMPONENT(OptionButton) {
    type.Field("backdrop", &OptionButton::backdrop)
        .Field("optionsPanel", &OptionButton::optionsPanel);
}
