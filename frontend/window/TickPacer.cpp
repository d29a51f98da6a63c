#include "frontend/window/TickPacer.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

// A hair of tolerance, in ticks, so a wake-up a few microseconds early (or a sum of real
// times a rounding error short) still counts its tick.
constexpr double kTolerance = 1e-6;

}  // namespace

TickPacer::TickPacer(double tickSeconds, int maxTicksPerFrame)
    : tick_(tickSeconds), maxTicks_(std::max(1, maxTicksPerFrame)) {}

double TickPacer::Pending(double realNow) const {
    // The first frame is due at once: the loop starts by showing tick one.
    if (!lastSeen_) return tick_;
    return banked_ + std::max(0.0, realNow - *lastSeen_);
}

double TickPacer::SecondsUntilNextFrame(double realNow) const {
    double untilTick = tick_ - Pending(realNow);
    if (untilTick <= kTolerance * tick_) untilTick = 0.0;
    double untilFrame = 0.0;
    if (lastFrame_ && frameInterval_ > 0.0) {
        untilFrame = std::max(0.0, *lastFrame_ + frameInterval_ - realNow);
    }
    return std::max(untilTick, untilFrame);
}

int TickPacer::TakeDueTicks(double realNow) {
    if (SecondsUntilNextFrame(realNow) > 0.0) return 0;
    const double pending = Pending(realNow);
    const int due = static_cast<int>(std::floor(pending / tick_ + kTolerance));
    const int run = std::min(due, maxTicks_);
    banked_ = run < due ? 0.0 : std::max(0.0, pending - run * tick_);
    lastSeen_ = realNow;
    lastFrame_ = realNow;
    return run;
}

}  // namespace wb
