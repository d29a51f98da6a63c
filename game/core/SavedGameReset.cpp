/*
 * Empties both stores whole, so the finish flag goes with the level snapshot.
 */
#include "game/core/SavedGameReset.h"

#include "platform/SavedGame.h"

namespace wb::SavedGameReset {

void DeleteEverything(Engine& engine) {
    SavedGame& saved = engine.system<SavedGame>();
    saved.secure().DeleteAll();
    saved.plain().DeleteAll();
}

}  // namespace wb::SavedGameReset
