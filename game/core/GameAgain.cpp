#include "game/core/GameAgain.h"

#include "game/core/Global.h"
#include "game/core/SceneFlow.h"

namespace wb {

void GameAgain::OnClick() {
    SceneManager& scenes = engine().scenes();
    const std::string& lastEntered = Global::GetInstance().nowScene;
    // A scene entered by carrying objects in (the final arena) holds the hero only
    // because it was carried: reloaded, it would have none. Its level is the one last
    // entered through the loading screen, which starts from the same saved values.
    if (lastEntered != scenes.currentName() && SceneFlow::IsLevel(engine(), lastEntered)) {
        SceneFlow::LoadLevel(engine(), lastEntered);
        return;
    }
    scenes.Reload();
}

}  // namespace wb

using wb::GameAgain;

WB_COMPONENT(GameAgain) {}
