#pragma once

#include "platform/Engine.h"

namespace wb {

// Ends a flying skill effect at the first solid thing it touches outside `hitLayers`
// (the layers it passes through): the effect is removed and leaves `impactEffect`.
class SkillEffect final : public Component {
  public:
    LayerMask hitLayers;
    TemplateRef impactEffect;
    float hitRadius = 0.5f;
    bool hasHit = false;

    void OnFrame() override;
};

}  // namespace wb
