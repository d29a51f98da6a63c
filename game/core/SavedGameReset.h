#pragma once

#include "platform/Engine.h"

namespace wb::SavedGameReset {

// Deletes the saved game, then the language choice: what both reset buttons do.
void DeleteEverything(Engine& engine);

}  // namespace wb::SavedGameReset
