/*
 * Decides which scene names count as levels and routes level changes through Global and the
 * loading scene.
 */
#include "game/core/SceneFlow.h"

#include <array>

#include "game/core/Global.h"

namespace wb::SceneFlow {

bool IsLevel(Engine& engine, std::string_view name) {
    static constexpr std::array<std::string_view, 4> kScreens = {kIntro, kMenu, kLoading, kCredits};
    for (std::string_view screen : kScreens) {
        if (name == screen) return false;
    }
    return !name.empty() && engine.scenes().Exists(name);
}

void LoadLevel(Engine& engine, const std::string& level) {
    // The name must be in the registry before the loading scene starts, because Loading reads it
    // from there.
    Global::GetInstance().nowScene = level;
    engine.scenes().Open(kLoading);
}

bool OpenFirst(Engine& engine, const std::string& scene) {
    if (!engine.scenes().OpenNow(scene)) return false;
    if (IsLevel(engine, scene)) Global::GetInstance().nowScene = scene;
    return true;
}

}  // namespace wb::SceneFlow
