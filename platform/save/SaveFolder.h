#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// Where the stores live: the folder given on the command line, else the user's
// data folder as the XDG base directory rules define it.
class SaveFolder {
  public:
    static constexpr const char* kAppFolder = "wakeblade";

    // `explicitFolder` (from --data-dir) wins when not empty. Otherwise
    // $XDG_DATA_HOME/wakeblade when that is set and absolute, else
    // $HOME/.local/share/wakeblade. Missing folders are created owner-only (0700).
    // On failure returns nothing and sets `error`; a folder that others may change is
    // still used, with a `warning`.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& explicitFolder,
                                                        std::string& error, std::string& warning);
    // The same folder for looking only: nothing is created and it need not be writable.
    static std::optional<std::filesystem::path> ResolveToRead(
        const std::filesystem::path& explicitFolder, std::string& error);

  private:
    static std::optional<std::filesystem::path> DefaultFolder(std::string& error);
    static bool EnsureFolder(const std::filesystem::path& folder, std::string& error);
    static bool IsFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace wb
