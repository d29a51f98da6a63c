/*
 * Asks the engine to quit as soon as the button is clicked.
 */
#include "game/menus/YesButton.h"

namespace wb {

void YesButton::OnClick() {
    engine().Quit();
}

}  // namespace wb

using wb::YesButton;

WB_COMPONENT(YesButton) {}
