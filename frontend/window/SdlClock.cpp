#include "frontend/window/SdlClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace wb {

SdlClock::SdlClock()
    : start_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
}

void SdlClock::Sleep(double seconds) {
    if (seconds <= 0.0) return;
    // SDL_Delay oversleeps by up to a millisecond: round down and let the loop come back.
    const double milliseconds = std::floor(seconds * 1000.0);
    SDL_Delay(static_cast<Uint32>(std::clamp(milliseconds, 1.0, 1000.0)));
}

}  // namespace wb
