#pragma once

#include "app/CommandLine.h"
#include "game/core/SceneFlow.h"
#include "platform/Engine.h"

namespace wb {

// The game opens on its intro; a scene that cannot be opened later (a damaged file, a
// name from an old save) falls back to the menu.
inline constexpr const char* kStartScene = "Intro";
inline constexpr const char* kFallbackScene = "Menu";

// Opens --scene or the intro; false (reported on the console) when it cannot be opened.
inline bool OpenStartScene(Engine& engine, const CommandLine& line) {
    engine.scenes().SetFallbackScene(kFallbackScene);
    return SceneFlow::OpenFirst(engine, line.scene.empty() ? kStartScene : line.scene);
}

}  // namespace wb
