#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool listComponents = false;
    bool listTexts = false;
    bool showSaves = false;
    bool headless = false;
    bool autoplay = false;  // the bot plays, through the player's input
    bool noAds = false;
    bool fightPilot = false;  // a stand-in player fights the scene's boss or mini-boss
    std::string scene;
    std::optional<int64_t> frames;
    std::string dataDir;
    std::string assetDir;
    std::filesystem::path screenshot;  // the window build writes the last frame here, then ends
    // The window's size for this run (--window WxH), instead of the remembered one.
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    uint64_t seed = 1;
};

// Parses the program's arguments; on a wrong flag or value returns nothing and sets
// `error` to a message naming it.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
std::string UsageText();

// Window sizes --window accepts, in either direction.
inline constexpr int kSmallestWindowSide = 160;
inline constexpr int kLargestWindowSide = 16384;

}  // namespace wb
