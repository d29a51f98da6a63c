#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace wb {

// The scene names the game's flow is built on, and the one check a scene name taken from
// the saved game must pass before the loading screen is sent to it.
namespace SceneFlow {

inline constexpr const char* kIntro = "Intro";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kCredits = "Credits";
inline constexpr const char* kFirstLevel = "MapStart";
inline constexpr const char* kFinalArena = "Scene2";

// A level is a scene of the game that is not one of the screens around the levels.
bool IsLevel(Engine& engine, std::string_view name);

// Sends the loading screen to `level`.
void LoadLevel(Engine& engine, const std::string& level);

// Opens the game's first scene at once; false when it cannot be opened. A level opened so
// counts as entered through the loading screen: playing again in the arena its gate leads
// to comes back to it rather than to an arena without the objects it carried in.
bool OpenFirst(Engine& engine, const std::string& scene);

}  // namespace SceneFlow
}  // namespace wb
