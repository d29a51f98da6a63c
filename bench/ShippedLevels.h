#pragma once

// The shipped levels in the order of play, and a headless engine on the shipped data with
// a throwaway save folder, as the benchmarks that open them share.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/QuietEngineConfig.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace bench {

inline constexpr const char* kLevels[] = {"MapStart",    "Cave",     "CaveDepths",
                                          "DungeonEast", "Corridor", "CreatureLair",
                                          "Maze",        "BossGate", "Scene2"};

struct HeadlessGame {
    HeadlessGame() {
        std::random_device seed;
        saves = std::filesystem::temp_directory_path() /
                ("wakeblade-bench-saves-" + std::to_string(seed()));
        const wb::EngineConfig config = bench::QuietEngineConfig(WAKEBLADE_ASSET_DIR, saves);
        engine = std::make_unique<wb::Engine>(config);
    }
    ~HeadlessGame() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    std::filesystem::path saves;
    std::unique_ptr<wb::Engine> engine;
};

struct LevelSize {
    std::string name;  // empty when no level opens
    std::size_t objects = 0;
};

// The shipped level with the most objects once opened.
inline LevelSize LargestLevel() {
    LevelSize largest;
    for (const char* level : kLevels) {
        HeadlessGame game;
        wb::Engine& engine = *game.engine;
        if (engine.scenes().Exists(level) && engine.scenes().OpenNow(level) &&
            engine.scene().objectCount() > largest.objects) {
            largest = {level, engine.scene().objectCount()};
        }
    }
    return largest;
}

}  // namespace bench
