/*
 * Opens the save stores at start-up, passes reads and store access on to them, and commits what
 * was written at each frame's end and once more on destruction.
 */
#include "platform/SavedGame.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/save/SaveFolder.h"
#include "platform/save/SavedGameStores.h"

namespace wb {

SavedGame::SavedGame(Engine& engine) {
    // Captures the engine by reference, so a kept copy of the sink is good only while the engine
    // lives.
    WarningSink warn = [&engine](const std::string& warning) { engine.console().Warn(warning); };
    std::string error;
    std::string warning;
    auto folder = SaveFolder::Resolve(engine.saveFolder(), error, warning);
    if (!warning.empty()) warn(warning);
    if (folder) {
        stores_ = std::make_unique<SavedGameStores>(*folder, warn);
    } else {
        // Never a folder of our choosing instead (the working directory): nothing is
        // written anywhere, and that is said once.
        warn(error + "; the game plays without saving");
        stores_ = std::make_unique<SavedGameStores>(warn);
    }
    // Built last because it is given the sealed store. Being declared after stores_, it is also
    // destroyed first.
    progress_ = std::make_unique<SavedValueReader>(
        stores_->sealed(), folder ? stores_->sealed().file().string() : std::string("saved game"),
        warn);
}

SavedGame::~SavedGame() {
    stores_->CommitAll(true);
}

PreferenceStore& SavedGame::secure() {
    return stores_->sealed();
}

PreferenceStore& SavedGame::plain() {
    return stores_->plain();
}

PreferenceStore& SavedGame::window() {
    return stores_->window();
}

bool SavedGame::ReadFloat(std::string_view key, float& value, SavedRange range) const {
    return progress_->ReadFloat(key, value, range);
}

bool SavedGame::ReadCount(std::string_view key, int32_t& count) const {
    return progress_->ReadInt(key, count, 0, std::numeric_limits<int32_t>::max());
}

std::optional<SaveNotice> SavedGame::TakeNotice() {
    // The order must match SaveNotice, since the index is cast to it: index 1 is Retrying.
    const std::array<bool, 3> now = {stores_->access() != StoreAccess::Owner,
                                     stores_->RetryingCommit(), stores_->FilesMovedAside() > 0};
    for (std::size_t cause = 0; cause < now.size(); ++cause) {
        // One cause per call: when two start together, the lower index is returned now and the
        // other by the next call, if it still holds.
        if (now[cause] && !noticeGiven_[cause]) {
            noticeGiven_[cause] = true;
            return static_cast<SaveNotice>(cause);
        }
    }
    return std::nullopt;
}

void SavedGame::EndOfFrame() {
    stores_->CommitAll();
}

}  // namespace wb
