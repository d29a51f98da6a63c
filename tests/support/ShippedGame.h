#pragma once

#include <filesystem>
#include <memory>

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

  private:
    std::filesystem::path saves_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace wb::test
