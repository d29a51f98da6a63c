#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipEventSender.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/animation/PartPoser.h"

namespace wb {

// Plays one clip on its own object, on start or when asked: a gate that slides up and
// stays open, a pickup that spins. The clip is the default clip of
// data/animation/<clip>.json (its part "." is this object), or, with no file named, the
// inline one below: over `length` seconds the object moves by `offset` and turns by
// `turn` (euler degrees) from where it stood when created. Advanced by the
// AnimationSystem, so game time drives it; it has no root motion.
class ClipAnimation final : public Component {
  public:
    std::string clip;
    bool playOnStart = true;
    float length = 1.0f;
    bool loop = false;
    Vec3 offset{0.0f};
    Vec3 turn{0.0f};

    // From the start, also while already playing.
    void Play();
    // Until a clip that does not loop reaches its end (where it stays).
    bool isPlaying() const;
    float time() const { return playback_.clipTime(); }

    void OnCreate() override;
    void OnStart() override;

  private:
    friend class AnimationSystem;

    // Advances, sends the events passed (stopping if one switches this off or plays
    // again), then poses the object.
    void Update(float seconds);
    // Loaded on first use; null when the clip did not load.
    const AnimationClip* Loaded();
    std::shared_ptr<const ClipSet> LoadFile();
    std::shared_ptr<const ClipSet> MakeInline();

    std::shared_ptr<const ClipSet> clips_;
    bool loadTried_ = false;
    int plays_ = 0;
    ClipPlayback playback_;
    ClipEventSender events_;
    PartPoser poser_;
};

}  // namespace wb
