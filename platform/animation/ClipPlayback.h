#pragma once

#include <vector>

#include "platform/animation/AnimationClip.h"

namespace wb {

// Where a clip is in its playing, and which of its events each advance passes. The time
// since the start counts on and on (a double, so a long loop does not drift), and every
// advance covers the span [before, after): spans of consecutive advances meet exactly, so
// each event fires once per pass at any step size, also when one step passes several
// events or several loops. A clip that does not loop stops on its last pose; an advance
// that reaches its end also fires the events marked at the end.
class ClipPlayback {
  public:
    // Plays `clip` from its start; the clip must outlive the playback.
    void Start(const AnimationClip& clip);
    void Stop() { clip_ = nullptr; }

    // Moves on by `seconds` and appends the events passed, in the order they were passed.
    void Advance(double seconds, std::vector<const ClipEvent*>& passed);

    const AnimationClip* clip() const { return clip_; }
    double elapsed() const { return elapsed_; }
    // The time within the clip: wrapped for a loop, held at the end otherwise.
    float clipTime() const;
    // Elapsed time in clip lengths: a loop's whole part counts its passes; a clip that
    // does not loop keeps counting past 1 while it holds its last pose.
    float normalizedTime() const;
    bool finished() const;

  private:
    void CollectLooping(double from, double to, std::vector<const ClipEvent*>& passed) const;
    void CollectOnce(double from, double to, std::vector<const ClipEvent*>& passed) const;

    const AnimationClip* clip_ = nullptr;
    double elapsed_ = 0.0;
};

}  // namespace wb
