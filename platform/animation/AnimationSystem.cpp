/*
 * Advances the registered animators and clip animations once per Animate call, by the tick's
 * scaled game time. Both lists hold Refs, so an entry whose object is gone tests false and is
 * dropped at the start of the next call. Animators run before clip animations, and the distance an
 * animator's update returns can move its object through a replaceable hook.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipAnimation.h"

namespace wb {
namespace {

template <class T>
bool Animates(const T* animation) {
    return animation && animation->started() && animation->isActiveAndEnabled();
}

template <class T>
void DropDestroyed(std::vector<Ref<T>>& refs) {
    refs.erase(std::remove_if(refs.begin(), refs.end(), [](const Ref<T>& ref) { return !ref; }),
               refs.end());
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine), library_(engine.assets()) {
    SetRootMotionHook({});
}

void AnimationSystem::SetRootMotionHook(RootMotionHook hook) {
    // An empty hook becomes one that accepts the full move, so ApplyRootMotion can call it
    // unchecked.
    rootMotion_ = hook ? std::move(hook) : [](GameObject&, Vec3, Vec3 to) { return to; };
}

void AnimationSystem::Register(Animator& animator) {
    animators_.emplace_back(animator);
}

void AnimationSystem::Register(ClipAnimation& animation) {
    clipAnimations_.emplace_back(animation);
}

void AnimationSystem::Animate() {
    DropDestroyed(animators_);
    DropDestroyed(clipAnimations_);
    const float seconds = engine_.time().deltaTime();
    // At time scale 0 nothing advances, but destroyed entries have already been dropped.
    if (seconds <= 0.0f) return;
    UpdateAnimators(seconds);
    UpdateClipAnimations(seconds);
}

void AnimationSystem::UpdateAnimators(float seconds) {
    // Events may create animators (a spawned effect); they start next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each round, because a registration during an update may reallocate
        // the vector.
        Animator* animator = animators_[i].get();
        if (!Animates(animator)) continue;
        const float distance = animator->Update(seconds);
        const bool moves = distance != 0.0f && animator->applyRootMotion;
        // Asked again because the update may have disabled the animator.
        if (moves && animator->isActiveAndEnabled()) {
            ApplyRootMotion(animator->gameObject(), distance);
        }
        // Notes the unsigned distance before the hook alters it: -0.05 counts as 0.05.
        animator->NoteTravel(moves ? std::abs(distance) : 0.0f, seconds);
    }
}

void AnimationSystem::UpdateClipAnimations(float seconds) {
    const std::size_t count = clipAnimations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ClipAnimation* animation = clipAnimations_[i].get();
        if (Animates(animation)) animation->Update(seconds);
    }
}

void AnimationSystem::ApplyRootMotion(GameObject& object, float distance) {
    Transform& transform = object.transform();
    const Vec3 from = transform.position();
    const Vec3 to = from + transform.forward() * distance;
    transform.SetPosition(rootMotion_(object, from, to));
}

}  // namespace wb
