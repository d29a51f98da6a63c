#pragma once

#include <cstdint>
#include <random>

#include "autoplay/WorldView.h"
#include "platform/navigation/NavPath.h"

namespace wb {

// Walks the hero along a path on the navigation mesh by deflecting the stick, as a
// player steers: the hero runs the way it faces, and the stick turns it. Plans again when
// the target moves or a gate opens, and steps aside when the hero stands pressed against
// something.
class PathFollower {
  public:
    struct Step {
        Vec2 stick{0.0f};
        bool arrived = false;
        // The target cannot be reached: the path ends short of it (a closed gate).
        bool blocked = false;
        float remaining = 0.0f;  // along the path
    };

    explicit PathFollower(uint64_t seed) : random_(seed) {}

    Step Follow(const WorldView& world, Vec3 hero, Vec3 target, float arriveRadius);
    void Reset();

    // The stick deflection that turns the hero to face a world direction (on the ground).
    static Vec2 StickToward(Vec3 direction);

  private:
    bool NeedsPlan(Vec3 target) const;
    Vec2 SideStep(Vec2 stick);

    NavPath path_;
    Vec3 plannedTarget_{0.0f};
    bool planned_ = false;
    int framesSincePlan_ = 0;
    size_t corner_ = 1;
    // Being stuck: where the hero stood a while ago, and a side-step in progress.
    Vec3 lastCheck_{0.0f};
    int framesSinceCheck_ = 0;
    int sideStepFrames_ = 0;
    Vec2 sideStick_{0.0f};
    std::mt19937_64 random_;
};

}  // namespace wb
