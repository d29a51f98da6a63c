/*
 * Stores the finish flag before asking for the menu, because FinishCheck reads it only once, on
 * start.
 */
#include "game/core/GameVictory.h"

#include "game/core/SaveKeys.h"
#include "game/core/SceneFlow.h"
#include "platform/SavedGame.h"

namespace wb {

void GameVictory::OnClick() {
    engine().system<SavedGame>().secure().SetInt(SaveKeys::FinishActive, 1);
    engine().scenes().Open(SceneFlow::kMenu);
}

}  // namespace wb

using wb::GameVictory;

WB_COMPONENT(GameVictory) {}
