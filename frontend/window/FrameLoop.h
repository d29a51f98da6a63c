#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace wb {

class BackgroundWork;

// What one call of the frame asks of the loop.
struct FrameOutcome {
    bool over = false;  // the run ends, with `status`
    int status = 0;
    double waitSeconds = 0.0;  // no frame was due: call again after about this long
};

// Drives the window's frames. On the desktop a loop that sleeps while no frame is due, and
// the engine's background work keeps its threads. In a browser the browser drives: one frame
// per animation callback, the background work in slices between frames, and Run returns at
// once, leaving the frames to go on; `ended` is the run's end in both.
class FrameLoop {
  public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The background work the engine is to use; null for the engine's own threads.
    BackgroundWork* work();
    // Calls `frame` until it says the run is over, then `ended` with its status, and
    // returns what `ended` returns; nothing when the frames go on after Run has returned,
    // and whatever they use must outlive it.
    std::optional<int> Run(std::function<FrameOutcome()> frame, std::function<int(int)> ended);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace wb
