#pragma once

#include <cstdint>

namespace wb {

// Game time, advanced one fixed tick per frame. The time scale is process-wide: it
// belongs to the engine and survives scene changes.
class Time {
  public:
    static constexpr double kTickSeconds = 1.0 / 60.0;

    // The tick times the time scale, fixed at the start of the tick.
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    // Game seconds since start-up.
    double time() const { return gameTime_; }
    // Real seconds since start-up (simulated in headless runs).
    double realtime() const { return realTime_; }
    uint64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    // Applies from the next tick on.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    bool gameTimeRuns() const { return deltaTime_ > 0.0; }

    void BeginTick(double realNow) {
        ++frameCount_;
        realTime_ = realNow;
        deltaTime_ = kTickSeconds * timeScale_;
        gameTime_ += deltaTime_;
    }

  private:
    double deltaTime_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace wb
