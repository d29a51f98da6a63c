/*
 * Hides the prompt and stores FinishActive as 0, so that FinishCheck keeps it hidden the next time
 * it starts.
 */
#include "game/core/NoFinishMenu.h"

#include "game/core/SaveKeys.h"
#include "platform/SavedGame.h"
#include "platform/ui/UiToolkit.h"

namespace wb {

void NoFinishMenu::OnClick() {
    if (finishPanel) UiToolkit::SetActive(*finishPanel, false);
    engine().system<SavedGame>().secure().SetInt(SaveKeys::FinishActive, 0);
}

}  // namespace wb

using wb::NoFinishMenu;

WB_COMPONENT(NoFinishMenu) {
    type.Field("finishPanel", &NoFinishMenu::finishPanel);
}
