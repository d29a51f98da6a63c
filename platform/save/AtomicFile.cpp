/*
 * Replaces a file by writing a temporary one beside it, copying the current file to the backup,
 * renaming the temporary one into place and flushing the folder. Replace runs these steps in that
 * order and stops at the first failure. The step hook can fail a step before its work starts.
 */
#include "platform/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

bool Failed(std::string& error, const std::string& what, int code) {
    error = what + ": " + ErrnoText(code);
    return false;
}

}  // namespace

// The backup path is built from file_ because the parameter has already been moved from; file_
// must stay declared before backup_.
AtomicFile::AtomicFile(std::filesystem::path file)
    : file_(std::move(file)), backup_(file_.string() + ".bak") {}

AtomicFile::Outcome AtomicFile::Replace(std::string_view bytes, std::string& error) {
    std::filesystem::path temp;
    if (!WriteTemp(bytes, temp, error) || !KeepBackup(error) || !RenameOver(temp, error)) {
        // An empty temp means that no file was made, so there is nothing to remove.
        if (!temp.empty()) ::unlink(temp.c_str());
        return Outcome::Failed;
    }
    // The rename has happened by now, so a failed flush is not Failed. One flush covers the
    // backup's rename too, as both names share a folder.
    return FlushFolder(error) ? Outcome::Written : Outcome::NotFlushed;
}

void AtomicFile::RemoveLeftoverTemps() const {
    RemoveTempsBeside(file_);
    // The backup's temporary files start with "<name>.bak.tmp", which the first call does not
    // match.
    RemoveTempsBeside(backup_);
}

bool AtomicFile::WriteTemp(std::string_view bytes, std::filesystem::path& temp,
                           std::string& error) {
    if (!Allowed(Step::Write, error)) return false;
    FileHandle handle = CreateTempBeside(file_, temp, error);
    if (!handle.valid()) {
        // A failed create leaves the last name tried in temp. Clearing it keeps Replace from
        // deleting a file that this commit did not make.
        temp.clear();
        return false;
    }
    return WriteDurably(std::move(handle), temp, bytes, true, error);
}

bool AtomicFile::WriteDurably(FileHandle handle, const std::filesystem::path& name,
                              std::string_view bytes, bool hooked, std::string& error) const {
    std::string writeError;
    if (!WriteAll(handle.get(), bytes, writeError)) {
        error = "cannot write " + name.string() + ": " + writeError;
        return false;
    }
    // The backup copy passes hooked as false, so the hook sees Sync once per commit, for the main
    // file.
    if (hooked && !Allowed(Step::Sync, error)) return false;
    // Flush before the caller renames, or after a power cut the name could point to contents that
    // never reached the disk.
    if (::fsync(handle.get()) != 0) return Failed(error, "cannot flush " + name.string(), errno);
    if (!handle.Close()) return Failed(error, "cannot close " + name.string(), errno);
    return true;
}

bool AtomicFile::KeepBackup(std::string& error) {
    if (!Allowed(Step::KeepBackup, error)) return false;
    // On the first save there is nothing to back up, and that counts as success.
    if (!NameTaken(file_)) return true;
    return CopyToBackup(error);
}

bool AtomicFile::RenameOver(const std::filesystem::path& temp, std::string& error) {
    if (!Allowed(Step::Rename, error)) return false;
    if (::rename(temp.c_str(), file_.c_str()) == 0) return true;
    return Failed(error, "cannot rename " + temp.string() + " to " + file_.string(), errno);
}

// A copy, not a hard link: a link would share whatever is later done to the file in
// place (a hand edit, another program), and the damage would take the backup with it.
// The copy replaces the old backup whole, by a rename, like the file itself.
bool AtomicFile::CopyToBackup(std::string& error) {
    std::string bytes;
    std::string readError;
    if (ReadWholeFile(file_, bytes, readError) != ReadResult::Read) {
        error = "cannot back up " + file_.string() + ": " + readError;
        return false;
    }
    std::filesystem::path temp;
    FileHandle handle = CreateTempBeside(backup_, temp, error);
    if (!handle.valid()) return false;
    if (!WriteDurably(std::move(handle), temp, bytes, false, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), backup_.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return Failed(error, "cannot rename " + temp.string() + " to " + backup_.string(), errno);
}

}  // namespace wb
