#pragma once

#include "platform/Engine.h"

namespace wb {

class Animator;
class Collider;

// The health of the boss and of the mini-boss. At 0 the opponent dies for good: it
// becomes unhittable and runs the defeat of whichever of the two the scene holds (the
// mini-boss leaves a drop and opens the way on; the boss ends the game).
class BossHealth final : public Component {
  public:
    float bossHealth = 1000.0f;
    float bossMaxHealth = 1000.0f;
    float bloodPercent = 1.0f;
    SoundRef deathSound;
    Ref<GameObject> gameEndShow;
    Ref<GameObject> victoryShow;
    Ref<GameObject> gameEndHide;
    Ref<GameObject> nextSceneExit;
    TemplateRef defeatDrop;
    TemplateRef deathEffect;
    Ref<GameObject> effectPoint;
    TemplateRef demonDrop;
    Ref<GameObject> demonDropPoint;

    // A positive amount hurts. Once the defeat has started, further hits change
    // nothing, so its drops and routines start once.
    void BossTakeBlood(float amount);

    void OnCreate() override;
    void OnFrame() override;

  private:
    void BossDying();
    void BossDead();
    Routine DeadEffect();
    Routine DeadVictory();

    Ref<Animator> animController;
    bool isDead = false;
    Ref<Collider> bodyCollider;
};

}  // namespace wb
