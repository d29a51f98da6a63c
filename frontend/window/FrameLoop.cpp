/*
 * Runs frames on the calling thread until one reports the end, sleeping between them when a frame
 * asks to wait.
 */
#include "frontend/window/FrameLoop.h"

#include "frontend/window/SdlClock.h"

namespace wb {

// Defined, though empty, because the unique_ptr's destructor needs a complete type.
struct FrameLoop::State {};

FrameLoop::FrameLoop() = default;
FrameLoop::~FrameLoop() = default;

BackgroundWork* FrameLoop::work() {
    return nullptr;
}

std::optional<int> FrameLoop::Run(std::function<FrameOutcome()> frame,
                                  std::function<int(int)> ended) {
    while (true) {
        const FrameOutcome outcome = frame();
        if (outcome.over) return ended(outcome.status);
        if (outcome.waitSeconds > 0.0) SdlClock::Sleep(outcome.waitSeconds);
    }
}

}  // namespace wb
