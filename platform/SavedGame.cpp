#include "platform/SavedGame.h"

#include "platform/Engine.h"
#include "platform/save/SaveFolder.h"
#include "platform/save/SavedGameStores.h"

namespace wb {

SavedGame::SavedGame(Engine& engine) {
    WarningSink warn = [&engine](const std::string& warning) { engine.console().Warn(warning); };
    std::string error;
    auto folder = SaveFolder::Resolve(engine.saveFolder(), error);
    if (!folder) {
        // Play goes on; saving fails loudly at every commit instead.
        engine.console().Error("no folder for saved games: " + error);
        folder = engine.saveFolder();
    }
    stores_ = std::make_unique<SavedGameStores>(*folder, warn);
}

SavedGame::~SavedGame() = default;

PreferenceStore& SavedGame::secure() {
    return stores_->sealed();
}

PreferenceStore& SavedGame::plain() {
    return stores_->plain();
}

void SavedGame::EndOfFrame() {
    stores_->CommitAll();
}

}  // namespace wb
