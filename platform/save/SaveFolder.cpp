#include "platform/save/SaveFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0700;

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> SaveFolder::Resolve(
    const std::filesystem::path& explicitFolder, std::string& error) {
    std::optional<std::filesystem::path> folder =
        explicitFolder.empty() ? DefaultFolder(error) : explicitFolder;
    if (!folder || !EnsureFolder(*folder, error)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> SaveFolder::DefaultFolder(std::string& error) {
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / kAppFolder;
    if (auto home = AbsoluteFromEnvironment("HOME")) {
        return *home / ".local" / "share" / kAppFolder;
    }
    error =
        "cannot find a folder for saved games: neither XDG_DATA_HOME nor HOME is set to an "
        "absolute path; choose one with --data-dir DIR";
    return std::nullopt;
}

bool SaveFolder::EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    // Made one level at a time, so every folder created here gets the owner-only mode.
    std::filesystem::path partial;
    for (const auto& part : folder.lexically_normal()) {
        partial /= part;
        if (part.empty() || NameTaken(partial)) continue;
        if (::mkdir(partial.c_str(), kOwnerOnly) == 0 || errno == EEXIST) continue;
        error =
            partial.string() + ": cannot create the folder for saved games: " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + ": not a folder, so saved games cannot be kept there";
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error =
            folder.string() + ": the folder for saved games is not writable: " + ErrnoText(errno);
        return false;
    }
    return true;
}

}  // namespace wb
