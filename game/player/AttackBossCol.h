#pragma once

#include "game/bosses/BossHealth.h"
#include "platform/Engine.h"

namespace wb {

// The sword's hit volume against the boss and the mini-boss. Its damage is the scene's
// value alone: it does not grow with the hero's power or upgrades.
class AttackBossCol final : public Component {
  public:
    LayerMask hitLayers;
    float hitRadius = 0.5f;
    TemplateRef hitEffect;
    bool hasHit = false;
    Ref<GameObject> hitPoint;
    float damage = 20.0f;
    Ref<BossHealth> bossHealthComponent;

    void OnFrame() override { WeapCol(); }
    void WeapCol();
};

}  // namespace wb
