#pragma once

#include "game/bosses/BossHealth.h"
#include "game/player/HitVolume.h"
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

    // Heard from each target the first time a swing strikes it.
    SoundRef hitSound;

    void OnEnable() override { swingSounds_.NewSwing(); }
    void OnFrame() override { WeapCol(); }
    void WeapCol();

  private:
    SwingSounds swingSounds_;
};

}  // namespace wb
