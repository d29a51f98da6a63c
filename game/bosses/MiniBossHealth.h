#pragma once

#include "platform/Engine.h"

namespace wb {

class Animator;
class Collider;

// A simpler health of the same shape as BossHealth, whose defeat switches the end-of-game
// objects at once. The hero's volumes look for a BossHealth, so nothing lowers this one.
class MiniBossHealth final : public Component {
  public:
    float bossHealth = 1000.0f;
    float bossMaxHealth = 1000.0f;
    float bloodPercent = 1.0f;
    SoundRef deathSound;
    Ref<GameObject> gameEndShow;
    Ref<GameObject> victoryShow;
    Ref<GameObject> gameEndHide;

    // A positive amount hurts; after the defeat further hits change nothing.
    void BossTakeBlood(float amount);

    void OnCreate() override;
    void OnFrame() override;

  private:
    void BossDying();
    void BossDead();

    Ref<Animator> animController;
    bool isDead = false;
    Ref<Collider> bodyCollider;
};

}  // namespace wb
