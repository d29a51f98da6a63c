#pragma once

#include <filesystem>

#include "platform/Engine.h"

namespace bench {

// An engine for a benchmark: its data and its saves where the benchmark says, and a quiet
// console, so the table a run prints stays readable.
inline wb::EngineConfig QuietEngineConfig(const std::filesystem::path& assets,
                                          const std::filesystem::path& saves) {
    wb::EngineConfig config;
    config.assetRoot = assets;
    config.saveFolder = saves;
    config.echoConsole = false;
    return config;
}

// Data written for the benchmark, with its saves in a folder of its own beside them.
inline wb::EngineConfig QuietEngineConfig(const std::filesystem::path& assets) {
    return QuietEngineConfig(assets, assets / "save");
}

}  // namespace bench
