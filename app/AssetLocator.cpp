/*
 * Builds an ordered list of candidate folders from the running program's path and picks the first
 * that holds the game data. Order decides: an installed copy wins over the build tree when both
 * qualify.
 */
#include "app/AssetLocator.h"

#include <system_error>

namespace wb {

std::vector<AssetLocator::Place> AssetLocator::Places(const std::filesystem::path& programFile) {
    std::vector<Place> places;
    // Folds any ".." in the text of the path alone; the disk is not consulted and symlinks are not
    // resolved.
    places.push_back({(programFile.parent_path() / WAKEBLADE_DATA_FROM_PROGRAM).lexically_normal(),
                      "installed beside " + programFile.string()});
    places.push_back({std::filesystem::path(WAKEBLADE_ASSET_DIR), "the build tree"});
    return places;
}

bool AssetLocator::HoldsGameData(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error code passed in, a missing or unreadable path counts as false instead of
    // throwing.
    return std::filesystem::is_directory(folder / "scenes", ec) &&
           std::filesystem::is_regular_file(folder / "texts.json", ec);
}

std::optional<std::filesystem::path> AssetLocator::Find(const std::vector<Place>& places,
                                                        std::string& error) {
    for (const Place& place : places) {
        if (HoldsGameData(place.folder)) return place.folder;
    }
    error = "found no game data (a folder with scenes/ and texts.json); looked in";
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Two places read "A (why) and B (why)"; with three, a comma parts the first two.
        error += (i == 0                   ? " "
                  : i + 1 == places.size() ? " and "
                                           : ", ") +
                 places[i].folder.string() + " (" + places[i].why + ")";
    }
    error += "; name the folder with --assets DIR";
    return std::nullopt;
}

std::filesystem::path AssetLocator::ProgramFile(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    // Reached when the link cannot be read; a null argv0 becomes an empty path.
    return std::filesystem::weakly_canonical(argv0 ? argv0 : "", ec);
}

}  // namespace wb
