#pragma once

#include "platform/Engine.h"

namespace wb {

class PlayerHealth;

// A moving fire: in every frame it hurts the hero like an attack volume and moves
// straight at him at `followSpeed`; once he is dead it heads for `restTarget` instead.
// It never stops, so at its target it passes through and turns back.
class FireStep final : public Component {
  public:
    LayerMask hitMask;
    float hitRadius = 0.5f;
    Ref<GameObject> hitPoint;
    float damage = -1.0f;  // negative: it is added to the hero's health
    Ref<GameObject> restTarget;
    float followSpeed = 1.0f;

    void OnCreate() override;
    void OnFrame() override;

  private:
    void WeapCol();
    void FollowPlayer();

    Ref<GameObject> playerTransform;
    Ref<PlayerHealth> heroHealth;
};

}  // namespace wb
