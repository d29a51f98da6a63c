/*
 * Keeps one growing elapsed time per started clip and derives everything else from it: the events
 * each advance passes, the time within the clip and whether it has finished.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace wb {

void ClipPlayback::Start(const AnimationClip& clip) {
    clip_ = &clip;
    elapsed_ = 0.0;
}

void ClipPlayback::Advance(double seconds, std::vector<const ClipEvent*>& passed) {
    // A zero step leaves events at time 0 waiting for the first step that moves.
    if (!clip_ || seconds <= 0.0) return;
    const double from = elapsed_;
    elapsed_ += seconds;
    if (clip_->loop) {
        CollectLooping(from, elapsed_, passed);
    } else {
        CollectOnce(from, elapsed_, passed);
    }
}

void ClipPlayback::CollectLooping(double from, double to,
                                  std::vector<const ClipEvent*>& passed) const {
    const double length = clip_->length;
    // An event at the very end of pass k sits at the start of pass k + 1, so begin one
    // pass early.
    const double firstPass = std::max(0.0, std::floor(from / length) - 1.0);
    // With length 1, a step from 0.5 to 2.5 visits passes 0 to 2, and an event at 0.25 fires at
    // 1.25 and 2.25. Time order within a pass relies on the clip's events being sorted.
    const double lastPass = std::floor(to / length);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const ClipEvent& event : clip_->events) {
            const double at = pass * length + static_cast<double>(event.time);
            if (at >= from && at < to) passed.push_back(&event);
        }
    }
}

void ClipPlayback::CollectOnce(double from, double to,
                               std::vector<const ClipEvent*>& passed) const {
    const double length = clip_->length;
    if (from >= length) return;  // already held on its last pose
    const bool reachesEnd = to >= length;
    for (const ClipEvent& event : clip_->events) {
        const double at = event.time;
        // With length 1, an event at 1 fails `at < to` when the step ends exactly there, so
        // reachesEnd lets it through; the next advance returns above, so it fires once.
        if (at >= from && (at < to || reachesEnd)) passed.push_back(&event);
    }
}

float ClipPlayback::clipTime() const {
    if (!clip_) return 0.0f;
    const double length = clip_->length;
    // A loop at exactly its length wraps to 0 and shows its first pose.
    const double time = clip_->loop ? std::fmod(elapsed_, length) : std::min(elapsed_, length);
    return static_cast<float>(time);
}

float ClipPlayback::normalizedTime() const {
    return clip_ ? static_cast<float>(elapsed_ / clip_->length) : 0.0f;
}

bool ClipPlayback::finished() const {
    return clip_ && !clip_->loop && elapsed_ >= clip_->length;
}

}  // namespace wb
