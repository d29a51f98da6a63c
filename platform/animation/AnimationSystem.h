#pragma once

#include <functional>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationLibrary.h"

namespace wb {

class Animator;
class ClipAnimation;
class Engine;
class GameObject;

// The animation phase of the frame: advances every started, active and enabled
// Animator and ClipAnimation by the frame's game time (so nothing moves and no event
// fires while the time scale is 0): the animators, then the clip animations, each in the
// order they were created; it applies the animators' root motion. Root motion carries an object
// along its own forward axis by speed × time, through a replaceable hook that may change where it
// ends up (the navigation service keeps characters on the walkable surface).
class AnimationSystem final : public EngineSystem {
  public:
    // Where an object moved by root motion from `from` toward `to` (world positions)
    // ends up.
    using RootMotionHook = std::function<Vec3(GameObject& object, Vec3 from, Vec3 to)>;

    explicit AnimationSystem(Engine& engine);

    // An empty hook restores the default, which moves the object all the way.
    void SetRootMotionHook(RootMotionHook hook);
    AnimationLibrary& library() { return library_; }

    void Animate() override;

  private:
    friend class Animator;
    friend class ClipAnimation;

    void Register(Animator& animator);
    void Register(ClipAnimation& animation);
    void UpdateAnimators(float seconds);
    void UpdateClipAnimations(float seconds);
    void ApplyRootMotion(GameObject& object, float distance);

    Engine& engine_;
    AnimationLibrary library_;
    RootMotionHook rootMotion_;
    // Weak, so a destroyed component simply drops out.
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipAnimation>> clipAnimations_;
};

}  // namespace wb
