/*
 * Sets the prompt's visibility once, at start, from the stored FinishActive flag; a store without
 * the flag reads as 0 and hides the panel.
 */
#include "game/core/FinishCheck.h"

#include "game/core/SaveKeys.h"
#include "platform/SavedGame.h"
#include "platform/ui/UiToolkit.h"

namespace wb {

void FinishCheck::OnStart() {
    const int32_t finishActive =
        engine().system<SavedGame>().secure().GetInt(SaveKeys::FinishActive, 0);
    if (finishPanel) UiToolkit::SetActive(*finishPanel, finishActive == 1);
}

}  // namespace wb

using wb::FinishCheck;

WB_COMPONENT(FinishCheck) {
    type.Field("finishPanel", &FinishCheck::finishPanel);
}
