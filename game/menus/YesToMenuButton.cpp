/*
 * Opens the menu scene and resets the time scale, which a dialog may have left at 0.
 */
#include "game/menus/YesToMenuButton.h"

#include "game/core/SceneFlow.h"

namespace wb {

void YesToMenuButton::OnClick() {
    engine().scenes().Open(SceneFlow::kMenu);
    engine().time().SetTimeScale(1.0f);
}

}  // namespace wb

using wb::YesToMenuButton;

WB_COMPONENT(YesToMenuButton) {}
