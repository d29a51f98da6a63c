/*
 * Hides the prompt and clears both stores; FinishActive goes too, so FinishCheck reads its default
 * 0 next time.
 */
#include "game/core/YesFinishMenu.h"

#include "game/core/SavedGameReset.h"
#include "platform/ui/UiToolkit.h"

namespace wb {

void YesFinishMenu::OnClick() {
    if (finishPanel) UiToolkit::SetActive(*finishPanel, false);
    SavedGameReset::DeleteEverything(engine());
}

}  // namespace wb

using wb::YesFinishMenu;

WB_COMPONENT(YesFinishMenu) {
    type.Field("finishPanel", &YesFinishMenu::finishPanel);
}
