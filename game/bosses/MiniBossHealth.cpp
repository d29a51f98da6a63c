/*
 * BossTakeBlood lowers the health and at 0 runs BossDying, whose isDead flag then blocks further
 * hits and lets OnFrame finish the animation hand-over through BossDead. Unlike BossHealth, it
 * looks at no tags and starts no routines: the whole defeat happens inside the one call, and the
 * object stays in the scene.
 */
#include "game/bosses/MiniBossHealth.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void MiniBossHealth::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    bodyCollider = Ref<Collider>(GetComponent<Collider>());
}

void MiniBossHealth::BossTakeBlood(float amount) {
    if (isDead) return;
    bossHealth -= amount;
    if (bossHealth <= 0.0f) {
        bossHealth = 0.0f;
        BossDying();
    }
}

void MiniBossHealth::OnFrame() {
    // The fraction is dropped before dividing: 99.9 of 1000 gives 0.099.
    bloodPercent = std::trunc(bossHealth) / bossMaxHealth;
    if (isDead) BossDead();
}

void MiniBossHealth::BossDying() {
    if (animController) animController->SetBool("Dead", true);
    // From here BossTakeBlood returns at once, so the sound and the switches below happen once.
    isDead = true;
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(deathSound);
    if (victoryShow) victoryShow->SetActive(true);
    if (gameEndShow) gameEndShow->SetActive(true);
    if (gameEndHide) gameEndHide->SetActive(false);
}

void MiniBossHealth::BossDead() {
    // Waits for the death state to be playing before withdrawing the request that led to it.
    if (animController && animController->IsPlaying("Base Layer.Dead")) {
        animController->SetBool("Dead", false);
    }
}

}  // namespace wb

using wb::MiniBossHealth;

WB_COMPONENT(MiniBossHealth) {
    type.Field("bossHealth", &MiniBossHealth::bossHealth)
        .Field("bossMaxHealth", &MiniBossHealth::bossMaxHealth)
        .Positive()
        .Field("deathSound", &MiniBossHealth::deathSound)
        .Field("gameEndShow", &MiniBossHealth::gameEndShow)
        .Field("victoryShow", &MiniBossHealth::victoryShow)
        .Field("gameEndHide", &MiniBossHealth::gameEndHide);
}
