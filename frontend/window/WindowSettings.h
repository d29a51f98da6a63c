#pragma once

#include <filesystem>
#include <string>

namespace wb {

// What the window remembers between runs: fullscreen or not, and the windowed size. It is
// the window build's own small file, apart from the game's saved stores.
struct WindowSettings {
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    bool fullscreen = false;
    int width = kDefaultWidth;
    int height = kDefaultHeight;

    bool operator==(const WindowSettings&) const = default;

    // window.json under `dataDir` when one is given, else under the user's configuration
    // folder ($XDG_CONFIG_HOME/wakeblade, ~/.config/wakeblade); empty when there is none.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir);

    // The settings in `file`; a missing file gives the defaults quietly, a broken one the
    // defaults and a `warning` naming the file and what is wrong with it.
    static WindowSettings Load(const std::filesystem::path& file, std::string& warning);
    // Writes through a temporary file, so a crash never leaves half a file; false and
    // `error` when it could not.
    bool Save(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace wb
