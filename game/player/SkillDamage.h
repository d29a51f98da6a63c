#pragma once

#include "game/enemies/EnemyHealth.h"
#include "platform/Engine.h"

namespace wb {

// A skill effect's damage against common enemies: every enemy collider in the sphere
// around the effect takes `damage` in every frame the effect lives.
class SkillDamage final : public Component {
  public:
    LayerMask hitLayers;
    float hitRadius = 1.0f;
    bool hasHit = false;
    float damage = 10.0f;
    Ref<EnemyHealth> targetHealth;
    TemplateRef hitEffect;

    void OnFrame() override;
};

}  // namespace wb
