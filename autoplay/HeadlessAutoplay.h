#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "platform/Engine.h"

namespace wb {

// The bot playing with no window: the fixed tick as fast as the machine goes, the bot's
// input fed to the engine's headless input, and every background load waited for, so a
// seed plays the same game frame for frame.
class HeadlessAutoplay {
  public:
    static constexpr int kExitFinished = 0;
    static constexpr int kExitStuck = 4;
    static constexpr int kExitOutOfFrames = 5;

    struct Result {
        int exitCode = kExitFinished;
        std::vector<std::string> levelLines;
        std::string summary;  // the totals and the outcome
    };

    // `say` gets every line as it is made (the level lines, then the summary).
    HeadlessAutoplay(Engine& engine, uint64_t seed, std::function<void(const std::string&)> say,
                     const BotProfile& profile = BotProfile::Expert());

    // Plays until the end-of-game prompt, a stop without progress, or `maxFrames`.
    // `afterTick` (tests) sees the game after every frame, and ends the run early by
    // returning false.
    Result Run(uint64_t maxFrames, const std::function<bool(const Autoplay&)>& afterTick = {});

  private:
    Engine& engine_;
    std::function<void(const std::string&)> say_;
    Result result_;
    Autoplay bot_;
};

}  // namespace wb
