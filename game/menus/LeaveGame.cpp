/*
 * Sets game time to normal speed, then opens the menu scene on a click.
 */
#include "game/menus/LeaveGame.h"

#include "game/core/SceneFlow.h"

namespace wb {

void LeaveGame::OnClick() {
    engine().time().SetTimeScale(1.0f);
    engine().scenes().Open(SceneFlow::kMenu);
}

}  // namespace wb

using wb::LeaveGame;

WB_COMPONENT(LeaveGame) {}
