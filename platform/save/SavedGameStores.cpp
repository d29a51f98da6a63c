#include "platform/save/SavedGameStores.h"

namespace wb {

SavedGameStores::SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn)
    : sealed_(kSealedName, folder / kSealedFile, folder / kKeyFile, warn),
      plain_(folder / kPlainFile, warn) {}

bool SavedGameStores::CommitAll() {
    bool sealedSaved = sealed_.Commit();
    bool plainSaved = plain_.Commit();
    return sealedSaved && plainSaved;
}

}  // namespace wb
