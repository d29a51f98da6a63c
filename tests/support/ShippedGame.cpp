#include "tests/support/ShippedGame.h"

#include <random>
#include <string>

namespace wb::test {

ShippedGame::ShippedGame() {
    std::random_device seed;
    saves_ =
        std::filesystem::temp_directory_path() / ("wakeblade-shipped-" + std::to_string(seed()));
    EngineConfig config;
    config.assetRoot = WAKEBLADE_ASSET_DIR;
    config.saveFolder = saves_;
    config.echoConsole = false;
    engine_ = std::make_unique<Engine>(config);
}

ShippedGame::~ShippedGame() {
    engine_.reset();
    std::filesystem::remove_all(saves_);
}

bool ShippedGame::Open(const char* level) {
    if (!engine_->scenes().OpenNow(level)) return false;
    engine_->Tick();
    return true;
}

void ShippedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick();
}

}  // namespace wb::test
