#pragma once

#include "game/enemies/EnemyHealth.h"
#include "game/player/HitVolume.h"
#include "platform/Engine.h"

namespace wb {

// The sword's hit volume against common enemies, on the sword's hit object: while that
// object is on (during a slash) every enemy collider in the sphere at `hitPoint` takes
// `damage` in every frame of contact.
class AttackCol final : public Component {
  public:
    LayerMask hitLayers;
    float hitRadius = 0.5f;
    TemplateRef hitEffect;
    bool hasHit = false;
    Ref<GameObject> hitPoint;
    float damage = 20.0f;  // set from the hero's power at level start and on upgrades
    Ref<EnemyHealth> targetHealth;

    // Heard from each target the first time a swing strikes it.
    SoundRef hitSound;

    void OnEnable() override { swingSounds_.NewSwing(); }
    void OnFrame() override { WeapCol(); }
    void WeapCol();

  private:
    SwingSounds swingSounds_;
};

}  // namespace wb
