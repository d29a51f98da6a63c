/*
 * Turns a target in the world into a stick deflection, one call a frame. Follow plans a path,
 * passes the corners the hero has come close to and steers at the next one. At intervals it
 * compares the hero's position with an earlier one, and a hero that has hardly moved gets a
 * side-step and a new plan.
 */
#include "autoplay/PathFollower.h"

#include <cmath>

namespace wb {
namespace {

// The camera looks at the level turned this far about the vertical axis, so the stick's
// up is this far from the world's forward.
constexpr float kCameraTurnDegrees = 45.0f;
constexpr int kReplanFrames = 30;
constexpr float kCornerReached = 0.35f;
constexpr int kStuckCheckFrames = 20;
constexpr float kStuckDistance = 0.15f;
constexpr int kSideStepFrames = 18;

}  // namespace

// Forward (0, 0, 1) has heading 0, which becomes 45 degrees and a stick of about (0.71, 0.71). A
// direction with almost no ground length has no heading and gives a zero stick.
Vec2 PathFollower::StickToward(Vec3 direction) {
    const Vec2 flat(direction.x, direction.z);
    if (glm::length(flat) < 1e-4f) return Vec2(0.0f);
    const float heading = glm::degrees(std::atan2(flat.x, flat.y)) + kCameraTurnDegrees;
    const float radians = glm::radians(heading);
    return {std::sin(radians), std::cos(radians)};
}

void PathFollower::Reset() {
    planned_ = false;
    path_ = {};
    sideStepFrames_ = 0;
    framesSinceCheck_ = 0;
}

bool PathFollower::NeedsPlan(Vec3 target) const {
    return !planned_ || framesSincePlan_ >= kReplanFrames ||
           FlatDistance(target, plannedTarget_) > 0.5f;
}

Vec2 PathFollower::SideStep(Vec2 stick) {
    // Turn a quarter (or three quarters) away from where the wall held the hero.
    std::uniform_int_distribution<int> side(0, 1);
    // Swapping the parts and negating one keeps the stick's length: (0, 1) becomes (1, 0) or (-1,
    // 0).
    const float sign = side(random_) == 0 ? 1.0f : -1.0f;
    return {stick.y * sign, -stick.x * sign};
}

PathFollower::Step PathFollower::Follow(const WorldView& world, Vec3 hero, Vec3 target,
                                        float arriveRadius) {
    Step step;
    if (NeedsPlan(target)) {
        path_ = world.PathBetween(hero, target);
        plannedTarget_ = target;
        planned_ = true;
        framesSincePlan_ = 0;
        corner_ = 1;
    }
    ++framesSincePlan_;
    if (path_.Empty()) {
        step.blocked = true;
        step.arrived = FlatDistance(hero, target) <= arriveRadius;
        return step;
    }
    const Vec3 end = path_.corners.back();
    step.blocked = path_.partial && FlatDistance(end, target) > arriveRadius;
    step.remaining = FlatDistance(hero, end);
    for (size_t i = corner_; i + 1 < path_.corners.size(); ++i) {
        step.remaining += FlatDistance(path_.corners[i], path_.corners[i + 1]);
    }
    // The end of a blocked path counts as arrived too, as the path leads no nearer; blocked stays
    // set so the caller can tell the two apart.
    if (FlatDistance(hero, target) <= arriveRadius ||
        (step.blocked && FlatDistance(hero, end) <= 0.4f)) {
        step.arrived = true;
        return step;
    }
    while (corner_ + 1 < path_.corners.size() &&
           FlatDistance(hero, path_.corners[corner_]) < kCornerReached)
        ++corner_;
    // A path of a single corner leaves corner_ past its end, so the hero heads for the target
    // itself.
    const Vec3 next = corner_ < path_.corners.size() ? path_.corners[corner_] : target;
    step.stick = StickToward(next - hero);

    if (sideStepFrames_ > 0) {
        --sideStepFrames_;
        step.stick = sideStick_;
        return step;
    }
    if (++framesSinceCheck_ >= kStuckCheckFrames) {
        if (FlatDistance(hero, lastCheck_) < kStuckDistance) {
            sideStick_ = SideStep(step.stick);
            sideStepFrames_ = kSideStepFrames;
            planned_ = false;
        }
        lastCheck_ = hero;
        framesSinceCheck_ = 0;
    }
    return step;
}

}  // namespace wb
