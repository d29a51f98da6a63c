/*
 * Takes an exclusive flock on a folder while constructing and records the outcome, with a message
 * instead of an exception on failure. The lock belongs to the open descriptor kept in handle_.
 */
#include "platform/save/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/save/FileOps.h"

namespace wb {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding
    // the lock on.
    handle_ = FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle_.valid()) {
        problem_ = folder.string() + ": cannot open the folder to lock it: " + ErrnoText(errno);
        return;
    }
    if (::flock(handle_.get(), LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Held;
        return;
    }
    // Any other errno leaves status_ at its initial Failed.
    if (errno == EWOULDBLOCK) {
        status_ = Status::InUse;
        problem_ = folder.string() +
                   ": another copy of the game is using this folder for saved games (`pgrep -a "
                   "wakeblade` lists the copies running; the folder is free as soon as that copy "
                   "ends)";
    } else {
        problem_ = folder.string() + ": cannot lock the folder: " + ErrnoText(errno);
    }
    handle_ = FileHandle(-1);
}

}  // namespace wb
