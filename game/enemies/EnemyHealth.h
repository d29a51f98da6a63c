#pragma once

#include "platform/Engine.h"

namespace wb {

class Animator;

// The health of a common enemy. Hits lower it and play the hit reaction with a small
// knock-back; at 0 the enemy dies: its attack volumes go off, and two seconds later it
// is replaced by a death effect and a coin drop.
class EnemyHealth final : public Component {
  public:
    float maxHealth = 100.0f;
    float realHealth = 100.0f;
    float bloodPercent = 1.0f;
    SoundRef deathSound;
    TemplateRef deathEffect;
    Ref<GameObject> effectPoint;
    Ref<GameObject> attackVolumeOne;
    Ref<GameObject> attackVolumeTwo;
    TemplateRef coinsDrop;

    // The only way health changes; a positive amount hurts. Once dying has started,
    // further hits change nothing, so an enemy dies (and drops its coin) once.
    void EnemyTakeBlood(float amount);

    void OnCreate() override;
    void OnFrame() override;

  private:
    void EnemyDying();
    void EnemyDead();
    void EnemyHiting();
    void EnemyHit();
    Routine DeadEffect();

    Ref<Animator> animController;
    bool isDead = false;
    bool hitPending = false;
};

}  // namespace wb
