#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Console.h"

namespace wb {

// Game time, advanced one fixed tick per frame. The time scale is process-wide: it
// belongs to the engine and survives scene changes.
class Time {
  public:
    explicit Time(Console* console = nullptr) : console_(console) {}

    static constexpr double kTickSeconds = 1.0 / 60.0;

    // The tick times the time scale, fixed at the start of the tick.
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    // Game seconds since start-up.
    double time() const { return gameTime_; }
    // Real seconds since start-up (simulated in headless runs).
    double realtime() const { return realTime_; }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    // Applies from the next tick on. A scale that is not a finite number of at least 0
    // would poison game time for good: it is refused, said on the console, and the
    // scale stays as it was.
    void SetTimeScale(float scale) {
        if (!std::isfinite(scale) || scale < 0.0f) {
            if (console_)
                console_->Error("time scale " + std::to_string(scale) +
                                " refused: it must be a finite number of 0 or more");
            return;
        }
        timeScale_ = scale;
    }
    bool gameTimeRuns() const { return deltaTime_ > 0.0; }
    // This tick's game seconds, exactly (deltaTime rounds it to a float).
    double step() const { return deltaTime_; }

    void BeginTick(double realNow) {
        ++frameCount_;
        realTime_ = realNow;
        deltaTime_ = kTickSeconds * timeScale_;
        gameTime_ += deltaTime_;
    }

  private:
    Console* console_;
    double deltaTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace wb
