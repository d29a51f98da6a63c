#pragma once

#include <filesystem>
#include <string>

#include "platform/save/FileHandle.h"

namespace wb {

// Only one copy of the game may own a save folder: two writers would each replace
// the other's commits. An advisory lock on a file in the folder, held while the
// owner runs and let go by the system however it ends.
class SaveFolderLock {
  public:
    static constexpr const char* kLockFile = "wakeblade.lock";

    enum class Status { Held, InUse, Failed };

    // Never blocks: a folder in use is reported at once.
    explicit SaveFolderLock(const std::filesystem::path& folder);

    Status status() const { return status_; }
    // Why the lock is not held, naming the folder or the lock file.
    const std::string& problem() const { return problem_; }

  private:
    FileHandle handle_{-1};
    Status status_ = Status::Failed;
    std::string problem_;
};

}  // namespace wb
