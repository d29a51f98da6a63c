#pragma once

#include "platform/Engine.h"

namespace wb {

class PlayerHealth;

// The hit volume of one enemy attack. Its object is on only during the attack's window
// (switched by the attack animation's events), and in every frame of that window each
// solid collider on `hitMask` touching the sphere at `hitPoint` costs the hero `damage`.
class EnemyAttackCol final : public Component {
  public:
    LayerMask hitMask;
    float hitRadius = 0.5f;
    Ref<GameObject> hitPoint;
    float damage = -1.0f;  // negative: it is added to the hero's health

    void OnCreate() override;
    void OnFrame() override { WeapCol(); }

  private:
    void WeapCol();

    Ref<GameObject> playerTransform;
    Ref<PlayerHealth> heroHealth;
};

}  // namespace wb
