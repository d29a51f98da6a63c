#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/FileHandle.h"

namespace wb {

// The few POSIX file steps the stores need, each reporting "what failed: why"
// instead of throwing, so a disk problem becomes a warning and never a crash.

// A store holds a handful of settings; anything larger is not ours. Readers refuse
// it, so writers refuse to write it too.
constexpr std::size_t kMaxStoreBytes = 16 * 1024 * 1024;

enum class ReadResult { Read, Missing, Failed };

// Reads a regular file of at most kMaxStoreBytes. Anything else in its place (a FIFO,
// a device, a folder) is refused before it is opened, and the open never blocks.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
// Writes all of `bytes` to `fd`, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes, std::string& error);
// Creates "<file>.tmp-<pid>-<n>" owner-only, never following a link and never opening
// a name that exists, so neither a planted link nor another process's temporary file
// is ever written through. Sets `temp` to the name made.
FileHandle CreateTempBeside(const std::filesystem::path& file, std::filesystem::path& temp,
                            std::string& error);
// Removes what CreateTempBeside left for `file` when a process died mid-commit. Only
// the folder's owner may call it: another copy's temporary file may be in use.
void RemoveTempsBeside(const std::filesystem::path& file);
bool SyncFolder(const std::filesystem::path& folder, std::string& error);
// True when anything, even a dangling link, holds the name.
bool NameTaken(const std::filesystem::path& file);
// Renames `file` to "<file>.broken-<time>" (never over another file) and returns
// the new name. Damaged saves are kept, so nothing is ever lost by recovery.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);
std::filesystem::path FolderOf(const std::filesystem::path& file);
std::string ErrnoText(int error);

}  // namespace wb
