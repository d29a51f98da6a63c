#pragma once

#include <deque>

#include "platform/Engine.h"

namespace wb {

// A fading ribbon between two points of a blade. While `emit` is on, every frame
// adds a sample of the blade's base and tip in world space; samples fade out over
// `lifetime` seconds of game time and are dropped after it.
class WeaponTrail final : public Component {
  public:
    struct Sample {
        Vec3 base;
        Vec3 tip;
        float age;
    };

    Vec3 base{0.0f, 0.0f, 0.0f};  // in the blade's own space
    Vec3 tip{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f, 0.9f, 0.6f, 0.8f};
    float lifetime = 0.25f;
    bool emit = false;

    void SetEmit(bool on) { emit = on; }
    const std::deque<Sample>& samples() const { return samples_; }
    // 1 for a fresh sample, falling to 0 at the end of its life.
    float Opacity(const Sample& sample) const;

    void OnFrame() override;
    void OnDisable() override { samples_.clear(); }

  private:
    std::deque<Sample> samples_;
};

}  // namespace wb
