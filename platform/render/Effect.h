#pragma once

#include "platform/Engine.h"

namespace wb {

// A short-lived visual: grows from `startScale` to `endScale` and fades its meshes'
// alpha to 0 over `lifetime` seconds of game time, then removes its object.
class Effect final : public Component {
  public:
    float lifetime = 1.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    bool fade = true;

    float age() const { return age_; }

    void OnStart() override;
    void OnFrame() override;

  private:
    float age_ = 0.0f;
    std::vector<float> startAlpha_;
};

}  // namespace wb
