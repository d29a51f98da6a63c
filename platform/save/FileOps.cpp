/*
 * Wraps the POSIX calls for reading, writing, naming, moving and flushing store files, and reports
 * failures through return values and error texts. Readers check what a path holds before and after
 * opening it. Writers get a new temporary file from CreateTempBeside and fill it with WriteAll.
 */
#include "platform/save/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0600;
constexpr std::string_view kTempMark = ".tmp";

// Local time to the second, so two calls within one second give the same text.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string NotRegular(mode_t mode) {
    std::string kind = KindOf(mode);
    // Gives "is a FIFO, not a regular file", but just "is not a regular file" when the kind
    // already says so.
    return kind.starts_with("not") ? "is " + kind : "is " + kind + ", not a regular file";
}

}  // namespace

std::string ErrnoText(int error) {
    return std::strerror(error);
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::string& error) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // Missing leaves error untouched: a file that does not exist yet is a normal case for
        // callers.
        if (errno == ENOENT) return ReadResult::Missing;
        error = "cannot open: " + ErrnoText(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegular(info.st_mode);
        return ReadResult::Failed;
    }
    // Non-blocking, for whatever may have been put in its place since the check.
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!handle.valid()) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = "cannot open: " + ErrnoText(errno);
        return ReadResult::Failed;
    }
    // Checks the opened file itself, since the path may have come to name something else after the
    // stat.
    if (::fstat(handle.get(), &info) != 0) {
        error = "cannot read: " + ErrnoText(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = NotRegular(info.st_mode);
        return ReadResult::Failed;
    }
    // Refuses an oversized file before reading any of it.
    if (static_cast<std::size_t>(info.st_size) > kMaxStoreBytes) {
        error = "is " + std::to_string(info.st_size) + " bytes, far too large for a store";
        return ReadResult::Failed;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(handle.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so try again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = "cannot read: " + ErrnoText(errno);
            return ReadResult::Failed;
        }
        if (count == 0) return ReadResult::Read;
        // The file can grow after the size check, so the limit is tested again before each append.
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxStoreBytes) {
            error = "grew beyond " + std::to_string(kMaxStoreBytes) + " bytes while being read";
            return ReadResult::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = ErrnoText(errno);
            return false;
        }
        // Without this a write that accepts nothing would loop forever.
        if (count == 0) {
            error = "the disk accepted no more data";
            return false;
        }
        // After a short write only the rest remains: 100 bytes with 60 accepted leaves 40 for the
        // next turn.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

FileHandle CreateTempBeside(const std::filesystem::path& file, std::filesystem::path& temp,
                            std::string& error) {
    // Shared by the whole process, so two threads never try the same number at once.
    static std::atomic<unsigned> counter{0};
    const std::string base =
        file.string() + std::string(kTempMark) + "-" + std::to_string(::getpid()) + "-";
    // A name left by a dead process with the same id is simply skipped.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = base + std::to_string(counter++);
        int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
        if (fd >= 0) return FileHandle(fd);
        // Another number helps only when the name is taken; errors such as a full disk or a
        // missing folder end the search.
        if (errno != EEXIST) break;
    }
    error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
    // temp still holds the last name tried, which may belong to someone else, so callers must not
    // delete it after a failure.
    return FileHandle(-1);
}

void RemoveTempsBeside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTempMark);
    const std::filesystem::path folder = FolderOf(file);
    DIR* listing = ::opendir(folder.c_str());
    // A folder that cannot be listed is skipped silently, as this is only tidying up.
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        std::string_view name = entry->d_name;
        // Only "<file>.tmp" and "<file>.tmp-...": never another store's files.
        if (name.starts_with(prefix) &&
            (name.size() == prefix.size() || name[prefix.size()] == '-')) {
            ::unlink((folder / std::string(name)).c_str());
        }
    }
    ::closedir(listing);
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failed open skips the fsync, so errno belongs to whichever call failed.
    if (handle.get() < 0 || ::fsync(handle.get()) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    return true;
}

bool NameTaken(const std::filesystem::path& file) {
    struct stat info {};
    // lstat looks at a link itself, where stat would follow it and miss a dangling one.
    return ::lstat(file.c_str(), &info) == 0;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    std::string base = file.string() + ".broken-" + TimeStamp();
    std::filesystem::path target = base;
    // The stamp alone is tried first; if it is taken, "-2", "-3" and so on are added until a name
    // is free.
    for (int copy = 2; NameTaken(target); ++copy) target = base + "-" + std::to_string(copy);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        error = ErrnoText(errno);
        return std::nullopt;
    }
    return target;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    // A bare name such as "prefs" has an empty parent, which cannot be opened as a folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace wb
