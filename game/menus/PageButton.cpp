/*
 * Turns a menu page by hiding one panel before showing the other; empty references are skipped.
 */
#include "game/menus/PageButton.h"

#include "game/menus/PanelSwitch.h"

namespace wb {

void PageButton::OnClick() {
    PanelSwitch::Hide(hide);
    PanelSwitch::Show(show);
}

}  // namespace wb

using wb::PageButton;

WB_COMPONENT(PageButton) {
    type.Field("show", &PageButton::show).Field("hide", &PageButton::hide);
}
