#pragma once

#include "game/bosses/BossHealth.h"
#include "platform/Engine.h"

namespace wb {

// A skill effect's damage against the boss and the mini-boss.
class SkillDamageBoss final : public Component {
  public:
    LayerMask hitLayers;
    float hitRadius = 1.0f;
    bool hasHit = false;
    float damage = 10.0f;
    Ref<BossHealth> targetHealth;
    TemplateRef hitEffect;

    void OnFrame() override;
};

}  // namespace wb
