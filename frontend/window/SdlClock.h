#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace wb {

// Real time from SDL's high-resolution counter, and the window loop's way to wait for it.
class SdlClock final : public Clock {
  public:
    SdlClock();

    double Now() override;
    // Sleeps (never spins) for about `seconds`; at least a millisecond when asked for any
    // time at all, so a loop that waits always yields the processor.
    static void Sleep(double seconds);

  private:
    uint64_t start_;
    double frequency_;
};

}  // namespace wb
