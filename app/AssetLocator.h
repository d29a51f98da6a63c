#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// Finds the game's data folder: the one named with --assets, else the data installed beside
// the program (PREFIX/share/games/wakeblade for PREFIX/games/wakeblade), else the data of the
// source tree the program was built from. So the game runs from any working directory,
// installed or straight from its build tree.
class AssetLocator {
  public:
    struct Place {
        std::filesystem::path folder;
        std::string why;  // "installed beside /usr/games/wakeblade", "the build tree"
    };

    // The places to look, in order, for the program at `programFile`.
    static std::vector<Place> Places(const std::filesystem::path& programFile);

    // Whether `folder` holds the game's data (its scenes and its text table), not merely exists.
    static bool HoldsGameData(const std::filesystem::path& folder);

    // The first place that holds the game's data; otherwise nothing, with `error` naming every
    // place looked in.
    static std::optional<std::filesystem::path> Find(const std::vector<Place>& places,
                                                     std::string& error);

    // The running program's own file, whatever the working directory; `argv0` when the system
    // cannot say.
    static std::filesystem::path ProgramFile(const char* argv0);
};

}  // namespace wb
