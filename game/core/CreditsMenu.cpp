/*
 * Starts one routine with the scene, which waits out kShowSeconds and then asks for the menu.
 */
#include "game/core/CreditsMenu.h"

#include "game/core/SceneFlow.h"

namespace wb {

void CreditsMenu::OnStart() {
    StartRoutine(LoadLevelMenu());
}

Routine CreditsMenu::LoadLevelMenu() {
    co_await Wait(kShowSeconds);
    engine().scenes().Open(SceneFlow::kMenu);
}

}  // namespace wb

using wb::CreditsMenu;

WB_COMPONENT(CreditsMenu) {}
