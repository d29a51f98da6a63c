#pragma once

#include <optional>

namespace wb {

// Turns real time into whole fixed game ticks for the window's loop. Real time piles up
// and every tick that is due runs before the next picture; a machine that falls behind
// runs at most `maxTicksPerFrame` per picture and lets the rest go, so game time slows
// down instead of jumping ahead.
class TickPacer {
  public:
    static constexpr int kMaxTicksPerFrame = 4;

    explicit TickPacer(double tickSeconds, int maxTicksPerFrame = kMaxTicksPerFrame);

    // Pictures are shown at most this often (the device's target frame rate); 0 or less
    // shows one after every batch of ticks.
    void SetFrameInterval(double seconds) { frameInterval_ = seconds; }

    // Seconds to sleep before the next frame is due; 0 when it is due now.
    double SecondsUntilNextFrame(double realNow) const;
    // The ticks to run for a frame shown at `realNow` (0 while none is due).
    int TakeDueTicks(double realNow);

    double tickSeconds() const { return tick_; }

  private:
    double Pending(double realNow) const;

    double tick_;
    int maxTicks_;
    double frameInterval_ = 0.0;
    double banked_ = 0.0;  // real time not yet turned into ticks
    std::optional<double> lastSeen_;
    std::optional<double> lastFrame_;
};

}  // namespace wb
