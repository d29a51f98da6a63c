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

SlotPair::Opened SlotPair::OpenForWrite(const std::filesystem::path& slot, FileHandle& handle,
                                        std::string& error) const {
    // Non-blocking, so a FIFO put in the slot's place cannot stall the game.
    handle = FileHandle(::open(slot.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    bool created = false;
    if (!handle.valid() && errno == ENOENT) {
        handle = FileHandle(
            ::open(slot.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
        created = handle.valid();
    }
    if (!handle.valid()) {
        // A slot made read-only still goes: the folder decides what may be renamed.
        if (errno == EACCES || errno == EPERM) return Opened::Replace;
        error = Failure("cannot open", slot, errno);
        return Opened::Failed;
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        error = Failure("cannot open", slot, errno);
        return Opened::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot write " + slot.string() + ": it is not a regular file";
        return Opened::Failed;
    }
    // Writing a hard-linked slot in place would change the other name too: the other
    // slot, and with it the only whole copy of the save, or a file elsewhere.
    if (info.st_nlink > 1) {
        handle = FileHandle(-1);
        return Opened::Replace;
    }
    return created ? Opened::Created : Opened::InPlace;
}

SlotPair::Outcome SlotPair::Write(int index, std::string_view bytes, std::string& error) {
    const std::filesystem::path& slot = slots_.at(index);
    // Until the folder is flushed, the other slot's name may not survive a power cut
    // that tears this write: then neither would open.
    if (!namesFlushed_.at(index) && NameTaken(slot) && !FlushFolder(error)) return Outcome::Failed;
    if (!steps_.Allowed(Step::Write, slot, error)) return Outcome::Failed;
    std::string padded(bytes);
    padded.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, '\0');
    FileHandle handle(-1);
    switch (OpenForWrite(slot, handle, error)) {
        case Opened::InPlace:
            return WriteInPlace(index, std::move(handle), false, padded, error);
        case Opened::Created:
            return WriteInPlace(index, std::move(handle), true, padded, error);
        case Opened::Replace:
            return Replace(index, padded, error);
        case Opened::Failed:
            break;
    }
    return Outcome::Failed;
}

SlotPair::Outcome SlotPair::WriteInPlace(int index, FileHandle handle, bool created,
                                         std::string_view padded, std::string& error) {
    const std::filesystem::path& slot = slots_.at(index);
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
    if (!handle.Close()) {
        error = Failure("cannot close", slot, errno);
        return Outcome::Failed;
    }
    if (created && !FlushFolder(error)) return Outcome::NotFlushed;
    return Outcome::Written;
}

// The other slot is never touched, so it keeps its save whatever happens meanwhile.
SlotPair::Outcome SlotPair::Replace(int index, std::string_view padded, std::string& error) {
    const std::filesystem::path& slot = slots_.at(index);
    std::filesystem::path temp;
    FileHandle handle = CreateTempBeside(slot, temp, error);
    if (!handle.valid()) return Outcome::Failed;
    auto fail = [&](const std::string& what) {
        error = what;
        ::unlink(temp.c_str());
        return Outcome::Failed;
    };
    std::string writeError;
    if (!WriteAll(handle.get(), padded, writeError)) {
        return fail("cannot write " + temp.string() + ": " + writeError);
    }
    std::string stepError;
    if (!steps_.Allowed(Step::Sync, slot, stepError)) return fail(stepError);
    if (::fsync(handle.get()) != 0) return fail(Failure("cannot flush", temp, errno));
    if (!handle.Close()) return fail(Failure("cannot close", temp, errno));
    if (!steps_.Allowed(Step::Rename, slot, stepError)) return fail(stepError);
    if (::rename(temp.c_str(), slot.c_str()) != 0) {
        return fail("cannot replace " + slot.string() + ": " + ErrnoText(errno));
    }
    return FlushFolder(error) ? Outcome::Written : Outcome::NotFlushed;
}

void SlotPair::RemoveLeftoverTemps() const {
    for (const auto& slot : slots_) RemoveTempsBeside(slot);
}

bool SlotPair::FlushFolder(std::string& error) {
    // Both slots lie in the same folder, so flushing it for the first covers both names.
    if (!steps_.FlushFolderOf(slots_[0], error)) return false;
    namesFlushed_ = {true, true};
    return true;
}

}  // namespace wb
