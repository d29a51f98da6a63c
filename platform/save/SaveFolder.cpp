/*
 * Settles which folder holds the saved games, either for play or only to look at them. Both public
 * calls take the explicit folder when one is given and otherwise work one out from the
 * environment. After that they part: the call for play creates missing levels and tests that the
 * folder can be written, while the other only checks that a folder is there. The first step that
 * fails sets the error text and ends the call with nothing.
 */
#include "platform/save/SaveFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/save/FileOps.h"

namespace wb {
namespace {

constexpr mode_t kOwnerOnly = 0700;

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so the caller goes on to its next choice.
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    // The XDG rules say a relative value is invalid and must be ignored.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// Anyone who may write the folder may replace the stores or plant names in it.
std::string OpenToOthers(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return {};
    char mode[8];
    // The mask drops the file type and keeps the permission bits, so a folder's 040775 prints as
    // 0775.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return folder.string() + ": the folder for saved games has mode " + mode +
           ", so other users can change or replace the saved game; it should be 0700";
}

}  // namespace

std::optional<std::filesystem::path> SaveFolder::Resolve(
    const std::filesystem::path& explicitFolder, std::string& error, std::string& warning) {
    std::optional<std::filesystem::path> folder =
        explicitFolder.empty() ? DefaultFolder(error) : explicitFolder;
    if (!folder || !EnsureFolder(*folder, error)) return std::nullopt;
    // Reached only once the folder is usable. An empty result also clears whatever the caller's
    // string held before.
    warning = OpenToOthers(*folder);
    return folder;
}

std::optional<std::filesystem::path> SaveFolder::ResolveToRead(
    const std::filesystem::path& explicitFolder, std::string& error) {
    std::optional<std::filesystem::path> folder =
        explicitFolder.empty() ? DefaultFolder(error) : explicitFolder;
    if (!folder || !IsFolder(*folder, error)) return std::nullopt;
    return folder;
}

bool SaveFolder::IsFolder(const std::filesystem::path& folder, std::string& error) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        error = folder.string() + ": no folder for saved games: " + ErrnoText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder.string() + ": not a folder, so saved games cannot be kept there";
        return false;
    }
    return true;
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
    // Normalizing works on the text alone, so "/a/x/../b" creates /a and /a/b but never /a/x.
    for (const auto& part : folder.lexically_normal()) {
        partial /= part;
        if (part.empty() || NameTaken(partial)) continue;
        // EEXIST means the name appeared between the check and the mkdir. Whether it is a folder
        // is settled by IsFolder below.
        if (::mkdir(partial.c_str(), kOwnerOnly) == 0 || errno == EEXIST) continue;
        error =
            partial.string() + ": cannot create the folder for saved games: " + ErrnoText(errno);
        return false;
    }
    if (!IsFolder(folder, error)) return false;
    // Creating a file in a folder takes search permission as well as write permission, hence both
    // bits.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error =
            folder.string() + ": the folder for saved games is not writable: " + ErrnoText(errno);
        return false;
    }
    return true;
}

}  // namespace wb
