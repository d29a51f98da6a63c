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

}  // namespace SceneFlow
}  // namespace wb
