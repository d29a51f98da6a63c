#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "platform/save/PlainPreferenceStore.h"
#include "platform/save/SaveFolderLock.h"
#include "platform/save/SealedPreferenceStore.h"
#include "platform/save/WarningSink.h"

namespace wb {

// The game's stores in one data folder: progress sealed against editing, settings in
// a readable file, and the window build's own settings. Each has its own file names,
// so they never mix. The copy of the game that opens them first owns the folder; a
// second copy reads what is there and plays without saving.
class SavedGameStores {
  public:
    static constexpr const char* kSealedName = "progress";
    // The sealed saves lie in its two slots, "progress.sealed.a" and ".b"; a game from
    // before slots wrote this name itself.
    static constexpr const char* kSealedFile = "progress.sealed";
    static constexpr const char* kKeyFile = "progress.key";
    static constexpr const char* kPlainFile = "settings.json";
    static constexpr const char* kWindowFile = "window.json";

    SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn);
    // Without a folder: every store lives in memory and nothing is ever written.
    explicit SavedGameStores(const WarningSink& warn);

    SealedPreferenceStore& sealed() { return sealed_; }
    PlainPreferenceStore& plain() { return plain_; }
    PlainPreferenceStore& window() { return window_; }
    const SealedPreferenceStore& sealed() const { return sealed_; }
    const PlainPreferenceStore& plain() const { return plain_; }
    StoreAccess access() const { return access_; }

    // Commits every store, even when one fails; true when all are saved. `now` tries
    // at once, whatever the stores' wait after failures.
    bool CommitAll(bool now = false);
    // Whether a store's last commit failed and is being tried again.
    bool RetryingCommit() const;
    // How many damaged files the stores moved aside as they opened.
    int FilesMovedAside() const;

  private:
    SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn,
                    StoreAccess access);
    static StoreAccess AccessFor(const SaveFolderLock& lock, const WarningSink& warn);
    std::array<const FilePreferenceStore*, 3> stores() const {
        return {&sealed_, &plain_, &window_};
    }

    std::optional<SaveFolderLock> lock_;
    StoreAccess access_;
    SealedPreferenceStore sealed_;
    PlainPreferenceStore plain_;
    PlainPreferenceStore window_;
};

}  // namespace wb
