/*
 * Opens three stores over one folder and settles once whether they may write. The lock's outcome
 * becomes the access handed to each store, and commits and counts then run over all three.
 */
#include "platform/save/SavedGameStores.h"

namespace wb {

// Members initialise in declaration order, so lock_ must stay declared before access_, which reads
// it, and before the stores, which are destroyed ahead of it.
SavedGameStores::SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn)
    : lock_(std::in_place, folder),
      access_(AccessFor(*lock_, warn)),
      sealed_(kSealedName, folder / kSealedFile, folder / kKeyFile, warn, access_),
      plain_(folder / kPlainFile, warn, access_),
      window_(folder / kWindowFile, warn, access_) {}

// The empty folder leaves bare file names, and lock_ stays empty.
SavedGameStores::SavedGameStores(const WarningSink& warn)
    : SavedGameStores({}, warn, StoreAccess::MemoryOnly) {}

SavedGameStores::SavedGameStores(const std::filesystem::path& folder, const WarningSink& warn,
                                 StoreAccess access)
    : access_(access),
      sealed_(kSealedName, folder / kSealedFile, folder / kKeyFile, warn, access_),
      plain_(folder / kPlainFile, warn, access_),
      window_(folder / kWindowFile, warn, access_) {}

// A lock that failed for any reason, not just a folder in use, gives read-only access.
StoreAccess SavedGameStores::AccessFor(const SaveFolderLock& lock, const WarningSink& warn) {
    if (lock.status() == SaveFolderLock::Status::Held) return StoreAccess::Owner;
    if (warn) warn(lock.problem() + ", so this copy plays without saving");
    return StoreAccess::ReadOnly;
}

bool SavedGameStores::CommitAll(bool now) {
    bool saved = true;
    for (FilePreferenceStore* store :
         {static_cast<FilePreferenceStore*>(&sealed_), static_cast<FilePreferenceStore*>(&plain_),
          static_cast<FilePreferenceStore*>(&window_)}) {
        // The commit stands left of &&, so an earlier failure cannot skip it.
        saved = (now ? store->CommitNow() : store->Commit()) && saved;
    }
    return saved;
}

bool SavedGameStores::RetryingCommit() const {
    for (const FilePreferenceStore* store : stores()) {
        if (store->RetryingCommit()) return true;
    }
    return false;
}

int SavedGameStores::FilesMovedAside() const {
    int moved = 0;
    for (const FilePreferenceStore* store : stores()) moved += store->filesMovedAside();
    return moved;
}

}  // namespace wb
