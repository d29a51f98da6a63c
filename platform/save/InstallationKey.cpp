/*
 * Reads a secret key of fixed size from its file, or makes a new random one there. Reading keeps
 * "no file" apart from "a file that cannot serve as a key", so a caller can tell the two cases
 * from the status alone. Creation refuses a path that is already taken and hands back a key only
 * after its bytes were written, flushed and closed without an error.
 */
#include "platform/save/InstallationKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sodium.h>

#include "platform/save/FileHandle.h"
#include "platform/save/FileOps.h"
#include "platform/save/Sodium.h"

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// The mask drops the file type bits: a regular file's 0100644 prints as "0644".
std::string ModeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Gives an empty text when stat fails or no group or other bit is set. Mode 0640 leaves 040 after
// the mask, so it warns, yet Read still loads the key.
std::string PermissionWarning(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return {};
    return "the key file has mode " + ModeText(info.st_mode) +
           ", so other users may read it; it should be " + ModeText(kOwnerOnly);
}

}  // namespace

// Copies are plain member copies, so each one wipes its own bytes here. sodium_memzero is used
// because a plain memset on dying memory may be optimized away.
InstallationKey::~InstallationKey() {
    sodium_memzero(bytes_.data(), bytes_.size());
}

InstallationKey::ReadOutcome InstallationKey::Read(const std::filesystem::path& file) {
    ReadOutcome outcome;
    std::string bytes;
    std::string error;
    switch (ReadWholeFile(file, bytes, error)) {
        case ReadResult::Missing:
            outcome.status = Status::Missing;
            return outcome;
        case ReadResult::Failed:
            outcome.status = Status::Unreadable;
            outcome.problem = "the key file " + error;
            return outcome;
        case ReadResult::Read:
            break;
    }
    if (bytes.size() != kSize) {
        outcome.status = Status::Unreadable;
        outcome.problem = "the key file holds " + std::to_string(bytes.size()) +
                          " bytes instead of " + std::to_string(kSize);
        // A file of the wrong length may still hold key bytes.
        sodium_memzero(bytes.data(), bytes.size());
        return outcome;
    }
    InstallationKey key;
    std::copy(bytes.begin(), bytes.end(), key.bytes_.begin());
    // The string is a second copy of the secret, which the key's destructor does not reach.
    sodium_memzero(bytes.data(), bytes.size());
    outcome.status = Status::Loaded;
    outcome.key = key;
    outcome.problem = PermissionWarning(file);
    return outcome;
}

std::optional<InstallationKey> InstallationKey::Create(const std::filesystem::path& file,
                                                       std::string& error) {
    // Checked before the file is opened, so a failed start leaves no empty key file to block the
    // next try.
    if (!SodiumReady()) {
        error = file.string() + ": cannot create a key: libsodium failed to start";
        return std::nullopt;
    }
    FileHandle handle(
        ::open(file.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, kOwnerOnly));
    if (!handle.valid()) {
        error = file.string() + ": cannot create the key file: " + ErrnoText(errno);
        return std::nullopt;
    }
    InstallationKey key;
    randombytes_buf(key.bytes_.data(), key.bytes_.size());
    std::string writeError;
    std::string_view bytes(reinterpret_cast<const char*>(key.bytes_.data()), key.bytes_.size());
    bool written = WriteAll(handle.get(), bytes, writeError);
    if (written && ::fsync(handle.get()) != 0) {
        written = false;
        writeError = ErrnoText(errno);
    }
    // Close runs even after a failed write, but its error counts only when nothing failed earlier,
    // so the first cause is the one reported.
    if (!handle.Close() && written) {
        written = false;
        writeError = ErrnoText(errno);
    }
    if (!written) {
        // Nothing was sealed with this key yet, so a partial key file protects nothing.
        ::unlink(file.c_str());
        error = file.string() + ": cannot write the key file: " + writeError;
        return std::nullopt;
    }
    // The store's own commit flushes this same folder and reports it if that fails;
    // the key is written either way, so dropping it here would only strand it.
    std::string syncError;
    (void)SyncFolder(FolderOf(file), syncError);
    return key;
}

}  // namespace wb
