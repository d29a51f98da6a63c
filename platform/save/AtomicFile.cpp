#include "platform/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/save/FileHandle.h"
#include "platform/save/FileOps.h"

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0600;

bool Failed(std::string& error, const std::string& what, int code) {
    error = what + ": " + ErrnoText(code);
    return false;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path file)
    : file_(std::move(file)), backup_(file_.string() + ".bak"), temp_(file_.string() + ".tmp") {}

std::string_view AtomicFile::StepName(Step step) {
    switch (step) {
        case Step::WriteTemp:
            return "write-temp";
        case Step::SyncTemp:
            return "sync-temp";
        case Step::KeepBackup:
            return "keep-backup";
        case Step::Rename:
            return "rename";
        case Step::SyncFolder:
            return "sync-folder";
    }
    return "unknown";
}

bool AtomicFile::Replace(std::string_view bytes, std::string& error) {
    if (!WriteTemp(bytes, error) || !KeepBackup(error) || !RenameOver(error)) {
        ::unlink(temp_.c_str());
        return false;
    }
    return FlushFolder(error);
}

void AtomicFile::RemoveLeftoverTemp() const {
    ::unlink(temp_.c_str());
}

bool AtomicFile::Allowed(Step step, std::string& error) const {
    if (!hook_ || hook_(step)) return true;
    error = file_.string() + ": " + std::string(StepName(step)) + " failed (injected)";
    return false;
}

bool AtomicFile::WriteTemp(std::string_view bytes, std::string& error) {
    return Allowed(Step::WriteTemp, error) && WriteDurably(temp_, bytes, Step::SyncTemp, error);
}

bool AtomicFile::WriteDurably(const std::filesystem::path& file, std::string_view bytes,
                              std::optional<Step> beforeSync, std::string& error) const {
    FileHandle handle(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly));
    if (!handle.valid()) return Failed(error, "cannot create " + file.string(), errno);
    std::string writeError;
    if (!WriteAll(handle.get(), bytes, writeError)) {
        error = "cannot write " + file.string() + ": " + writeError;
        return false;
    }
    if (beforeSync && !Allowed(*beforeSync, error)) return false;
    if (::fsync(handle.get()) != 0) return Failed(error, "cannot flush " + file.string(), errno);
    if (!handle.Close()) return Failed(error, "cannot close " + file.string(), errno);
    return true;
}

bool AtomicFile::KeepBackup(std::string& error) {
    if (!Allowed(Step::KeepBackup, error)) return false;
    if (!NameTaken(file_)) return true;
    // Until the link is made the good file still sits under its own name, so dying
    // between these calls loses no save, only the older backup.
    if (::unlink(backup_.c_str()) != 0 && errno != ENOENT) {
        return Failed(error, "cannot replace the backup " + backup_.string(), errno);
    }
    if (::link(file_.c_str(), backup_.c_str()) == 0) return true;
    return CopyToBackup(error);
}

bool AtomicFile::RenameOver(std::string& error) {
    if (!Allowed(Step::Rename, error)) return false;
    if (::rename(temp_.c_str(), file_.c_str()) == 0) return true;
    return Failed(error, "cannot rename " + temp_.string() + " to " + file_.string(), errno);
}

// Without this the rename itself may not survive a power cut.
bool AtomicFile::FlushFolder(std::string& error) {
    if (!Allowed(Step::SyncFolder, error)) return false;
    std::string syncError;
    if (SyncFolder(FolderOf(file_), syncError)) return true;
    error = "cannot flush the folder " + FolderOf(file_).string() + ": " + syncError;
    return false;
}

bool AtomicFile::CopyToBackup(std::string& error) {
    // Some file systems have no hard links.
    std::string bytes;
    std::string readError;
    if (ReadWholeFile(file_, bytes, readError) != ReadResult::Read) {
        error = "cannot back up " + file_.string() + ": " + readError;
        return false;
    }
    return WriteDurably(backup_, bytes, std::nullopt, error);
}

}  // namespace wb
