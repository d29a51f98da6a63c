#include "frontend/window/FrameLoop.h"

#include <emscripten.h>

#include "platform/SlicedWork.h"

namespace wb {
namespace {

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// What a frame leaves the background work: the rest of a 60 Hz frame's time, less a margin
// for the browser's own drawing.
constexpr double kSliceSeconds = 0.008;

}  // namespace

struct FrameLoop::State {
    SlicedWork work;
    std::function<FrameOutcome()> frame;
    std::function<int(int)> ended;
    bool over = false;
};

FrameLoop::FrameLoop() : state_(std::make_unique<State>()) {}
FrameLoop::~FrameLoop() = default;

BackgroundWork* FrameLoop::work() {
    return &state_->work;
}

std::optional<int> FrameLoop::Run(std::function<FrameOutcome()> frame,
                                  std::function<int(int)> ended) {
    state_->frame = std::move(frame);
    state_->ended = std::move(ended);
    // The browser calls once per animation frame, after main has returned.
    emscripten_set_main_loop_arg(
        [](void* data) {
            auto* state = static_cast<State*>(data);
            if (state->over) return;
            const double started = NowSeconds();
            const FrameOutcome outcome = state->frame();
            if (outcome.over) {
                state->over = true;
                emscripten_cancel_main_loop();
                state->ended(outcome.status);
                return;
            }
            const double left = kSliceSeconds - (NowSeconds() - started);
            state->work.RunSlice(left > 0.001 ? left : 0.001, &NowSeconds);
        },
        state_.get(), 0, 0);
    return std::nullopt;
}

}  // namespace wb
