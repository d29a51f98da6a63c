#include "platform/save/FileOps.h"

#include "platform/save/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace wb {
namespace {

// A store holds a handful of settings; anything this large is not ours.
constexpr off_t kMaxStoreBytes = 16 * 1024 * 1024;

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string ErrnoText(int error) {
    return std::strerror(error);
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes,
                         std::string& error) {
    FileHandle handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (handle.get() < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = "cannot open: " + ErrnoText(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0) {
        error = "cannot read: " + ErrnoText(errno);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return ReadResult::Failed;
    }
    if (info.st_size > kMaxStoreBytes) {
        error = "is " + std::to_string(info.st_size) + " bytes, far too large for a store";
        return ReadResult::Failed;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(handle.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = "cannot read: " + ErrnoText(errno);
            return ReadResult::Failed;
        }
        if (count == 0) return ReadResult::Read;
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
        if (count == 0) {
            error = "the disk accepted no more data";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() < 0 || ::fsync(handle.get()) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    return true;
}

bool NameTaken(const std::filesystem::path& file) {
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    std::string base = file.string() + ".broken-" + TimeStamp();
    std::filesystem::path target = base;
    for (int copy = 2; NameTaken(target); ++copy) target = base + "-" + std::to_string(copy);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        error = ErrnoText(errno);
        return std::nullopt;
    }
    return target;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace wb
