/*
 * Runs the engine without a window on the real game data and drives it frame by frame for tests.
 * The constructor makes a save folder path of its own and hands it to the engine; opening,
 * arriving, stepping and tapping all work by ticking that engine. The destructor removes the
 * folder.
 */
#include "tests/support/ShippedGame.h"

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"

namespace wb::test {

ShippedGame::ShippedGame() {
    std::random_device seed;
    // The random suffix keeps test runs at the same time from sharing saves.
    saves_ =
        std::filesystem::temp_directory_path() / ("wakeblade-shipped-" + std::to_string(seed()));
    EngineConfig config;
    config.assetRoot = WAKEBLADE_ASSET_DIR;
    config.saveFolder = saves_;
    config.echoConsole = false;
    engine_ = std::make_unique<Engine>(config);
}

ShippedGame::~ShippedGame() {
    // The engine goes first because it was given this folder for its saves and could still use it
    // while shutting down.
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
    // Placing the hero on the gate sets off the change of level, which needs some frames; the loop
    // allows ten, and one more tick runs the new level's first frame.
    hero->transform().SetPosition(gate->transform().position());
    for (int frame = 0; frame < 10 && engine_->scenes().currentName() != level; ++frame)
        engine_->Tick();
    engine_->Tick();
    return engine_->scenes().currentName() == level;
}

void ShippedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick();
}

bool ShippedGame::StepUntil(const char* scene, int frames) {
    for (int i = 0; i < frames && engine_->scenes().currentName() != scene; ++i) {
        engine_->Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return engine_->scenes().currentName() == scene;
}

bool TapWidget(Engine& engine, const std::string& path) {
    GameObject* widget = engine.Find(path);
    if (!widget || !widget->GetComponent<TouchArea>()) return false;
    const Vec2 at = widget->GetComponent<TouchArea>()->center();
    HeadlessInput& input = engine.system<UiSystem>().headless();
    input.PointerDown(0, at.x, at.y);
    // The tick between down and up puts them in separate frames.
    engine.Tick();
    input.PointerUp(0, at.x, at.y);
    engine.Tick();
    return true;
}

}  // namespace wb::test
