/*
 * Tries for an exclusive lock on a file in the save folder, all within the constructor, and leaves
 * a status and a text for the caller to read. The open handle carries the lock, so it is kept only
 * when the lock is held.
 */
#include "platform/save/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/save/FileOps.h"

namespace wb {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kLockFile;
    // Never through a link, never blocking on whatever else may sit under the name.
    handle_ = FileHandle(
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!handle_.valid()) {
        problem_ = file.string() + ": cannot open the lock file: " + ErrnoText(errno);
        return;
    }
    struct stat info {};
    // Checked on the open handle and not on the path, so the file examined is the one that gets
    // locked.
    if (::fstat(handle_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = file.string() + ": the lock file is not a regular file";
        handle_ = FileHandle(-1);
        return;
    }
    if (::flock(handle_.get(), LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        status_ = Status::InUse;
        problem_ =
            folder.string() + ": another copy of the game is using this folder for saved games";
    } else {
        problem_ = file.string() + ": cannot lock: " + ErrnoText(errno);
    }
    handle_ = FileHandle(-1);
}

}  // namespace wb
