#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace wb::test {

// The engine on the game's own data folder, saving into a throwaway folder: the shipped
// levels as a player meets them.
class ShippedGame {
  public:
    ShippedGame();
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    Engine& engine() { return *engine_; }
    // Opens the level and runs its first frame.
    bool Open(const char* level);
    // Comes into the level the way a player does: the final arena through the gate that
    // carries the hero and the others along, any other level by opening it.
    bool Arrive(const char* level);
    void Step(int frames = 1);
    // Steps until `scene` is open, at most `frames` frames, giving a background load a
    // moment of real time each frame; false if it never opens.
    bool StepUntil(const char* scene, int frames);

  private:
    std::filesystem::path saves_;
    std::unique_ptr<Engine> engine_;
};

// A tap on a widget through the input layer: down and up at its centre, a frame each; false
// when there is no such widget.
bool TapWidget(Engine& engine, const std::string& path);

}  // namespace wb::test
