#pragma once

#include "platform/Engine.h"

namespace wb {

class ADManager;
class Animator;
class BossHealth;
class Panel;

// The hero's health: the red hurt flash, the death sequence at 0, the victory once the
// boss is down, and the interstitials at both.
class PlayerHealth final : public Component {
  public:
    float playerHealth = 100.0f;
    float realHealth = 100.0f;
    float bloodPercent = 1.0f;
    Ref<GameObject> hurtFlash;
    float flashStrength = 1.0f;
    float flashScale = 2.0f;
    Ref<GameObject> defeatShow;
    Ref<GameObject> gameEndShow;
    Ref<GameObject> gameEndHide;
    bool isDead = false;
    bool victoryAdShown = false;
    Ref<ADManager> adManager;
    // Heard from the hero when hurt; at most one every kHurtSoundSeconds, so a blow that
    // lands over several frames, or several at once, is one cry.
    SoundRef hurtSound;
    static constexpr double kHurtSoundSeconds = 0.3;

    // Adds a signed amount: negative hurts (and flashes), positive heals. The limits
    // are applied at the next frame.
    void TakeBlood(float amount);
    // The current health as the display counts it: cut to a whole number, within 0..100
    // even between a change and the frame that applies the limits.
    float WholeHealth() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void PlayerDying();
    void PlayerDead();
    void Victory();
    void VictoryEnd();

    Ref<Animator> animController;
    Ref<Panel> hurtPanel;
    bool dyingStarted = false;
    Ref<BossHealth> bossHealthComponent;
    Ref<GameObject> bossTransform;
    bool victoryStarted = false;
    double lastHurtSound_ = -1e9;
};

}  // namespace wb
