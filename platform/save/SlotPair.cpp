/*
 * Writes a save into one of two sibling files, overwriting it in place while the other stays
 * untouched. The order is fixed: open, write the padded bytes, cut what is left over, flush,
 * close, and flush the folder last if the name may not be on disk yet. Trouble before that last
 * step is Failed, and trouble in it is NotFlushed, since the data itself is already down. A failed
 * write can leave its slot half done, so the caller must pick one whose contents it can lose.
 */
#include "platform/save/SlotPair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0600;

std::string Failure(const std::string& what, const std::filesystem::path& slot, int code) {
    return what + " " + slot.string() + ": " + ErrnoText(code);
}

}  // namespace

SlotPair::SlotPair(const std::filesystem::path& file)
    : slots_{std::filesystem::path(file.string() + ".a"),
             std::filesystem::path(file.string() + ".b")} {}

FileHandle SlotPair::OpenForWrite(const std::filesystem::path& slot, bool& created,
                                  std::string& error) const {
    created = false;
    // Non-blocking, so a FIFO put in the slot's place cannot stall the game.
    FileHandle handle(::open(slot.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!handle.valid() && errno == ENOENT) {
        // With O_EXCL, a name that turns up between the two opens is refused, so `created` is true
        // only for a file made here.
        handle = FileHandle(
            ::open(slot.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
        created = handle.valid();
    }
    if (!handle.valid()) {
        error = Failure("cannot open", slot, errno);
        return handle;
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        error = Failure("cannot open", slot, errno);
        return FileHandle(-1);
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot write " + slot.string() + ": it is not a regular file";
        return FileHandle(-1);
    }
    return handle;
}

SlotPair::Outcome SlotPair::Write(int index, std::string_view bytes, std::string& error) {
    const std::filesystem::path& slot = slots_.at(index);
    if (!steps_.Allowed(Step::Write, slot, error)) return Outcome::Failed;
    bool created = false;
    FileHandle handle = OpenForWrite(slot, created, error);
    if (!handle.valid()) return Outcome::Failed;
    std::string padded(bytes);
    // Rounds up to whole blocks: one byte takes a full block, exactly one block stays as it is,
    // and a single byte more takes two.
    padded.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');
    std::string writeError;
    if (!WriteAll(handle.get(), padded, writeError)) {
        error = "cannot write " + slot.string() + ": " + writeError;
        return Outcome::Failed;
    }
    // What is left of a longer save would read as damage.
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0 ||
        (static_cast<std::size_t>(info.st_size) > padded.size() &&
         ::ftruncate(handle.get(), static_cast<off_t>(padded.size())) != 0)) {
        error = Failure("cannot shorten", slot, errno);
        return Outcome::Failed;
    }
    if (!steps_.Allowed(Step::Sync, slot, error)) return Outcome::Failed;
    // The data and the size are all a reader needs; the times may follow later.
    if (::fdatasync(handle.get()) != 0) {
        error = Failure("cannot flush", slot, errno);
        return Outcome::Failed;
    }
    // Closed by hand because close can still report a write error, which a destructor could not
    // pass on.
    if (!handle.Close()) {
        error = Failure("cannot close", slot, errno);
        return Outcome::Failed;
    }
    // A flushed file can still be lost in a crash when its folder entry is not on disk. An older
    // file needs this too until one folder flush has succeeded here, as the run that created it
    // may have ended before its own.
    if ((created || !namesFlushed_.at(index)) && !FlushFolder(error)) return Outcome::NotFlushed;
    return Outcome::Written;
}

bool SlotPair::FlushFolder(std::string& error) {
    // Both slots lie in the same folder, so flushing it for the first covers both names.
    if (!steps_.FlushFolderOf(slots_[0], error)) return false;
    namesFlushed_ = {true, true};
    return true;
}

}  // namespace wb
