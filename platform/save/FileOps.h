#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// The few POSIX file steps the stores need, each reporting "what failed: why"
// instead of throwing, so a disk problem becomes a warning and never a crash.

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
// Writes all of `bytes` to `fd`, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes, std::string& error);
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
