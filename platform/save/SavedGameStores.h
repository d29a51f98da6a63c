#pragma once

#include <filesystem>

#include "platform/save/PlainPreferenceStore.h"
#include "platform/save/SealedPreferenceStore.h"
#include "platform/save/WarningSink.h"

namespace wb {

// The game's two stores in one data folder: progress sealed against editing, and
// settings in a readable file. Each has its own file names, so they never mix.
class SavedGameStores {
  public:
    static constexpr const char* kSealedName = "progress";
    static constexpr const char* kSealedFile = "progress.sealed";
    static constexpr const char* kKeyFile = "progress.key";
    static constexpr const char* kPlainFile = "settings.json";

    SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn);

    SealedPreferenceStore& sealed() { return sealed_; }
    PlainPreferenceStore& plain() { return plain_; }
    const SealedPreferenceStore& sealed() const { return sealed_; }
    const PlainPreferenceStore& plain() const { return plain_; }

    // Commits both, even when the first fails; true when both are saved.
    bool CommitAll();

  private:
    SealedPreferenceStore sealed_;
    PlainPreferenceStore plain_;
};

}  // namespace wb
