#include "tests/support/ShippedGame.h"

#include <random>
#include <string>
#include <string_view>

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

bool ShippedGame::Arrive(const char* level) {
    if (std::string_view(level) != "Scene2") return Open(level);
    if (!Open("BossGate")) return false;
    GameObject* hero = engine_->FindWithTag("PlayerNinja");
    GameObject* gate = engine_->Find("ArenaGate");
    if (!hero || !gate) return false;
    hero->transform().SetPosition(gate->transform().position());
    for (int frame = 0; frame < 10 && engine_->scenes().currentName() != level; ++frame)
        engine_->Tick();
    engine_->Tick();
    return engine_->scenes().currentName() == level;
}

void ShippedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick();
}

}  // namespace wb::test
