#pragma once

#include <filesystem>
#include <string>

#include "platform/save/FileHandle.h"

namespace wb {

// Only one copy of the game may own a save folder: two writers would each replace
// the other's commits. An advisory lock on the folder itself, held while the owner
// runs and let go by the system however it ends. No file name stands for it, so
// nothing in the folder can be deleted to take the lock from its owner.
class SaveFolderLock {
  public:
    enum class Status { Held, InUse, Failed };

    // Never blocks: a folder in use is reported at once.
    explicit SaveFolderLock(const std::filesystem::path& folder);

    Status status() const { return status_; }
    // Why the lock is not held, naming the folder.
    const std::string& problem() const { return problem_; }

  private:
    FileHandle handle_{-1};
    Status status_ = Status::Failed;
    std::string problem_;
};

}  // namespace wb
