/*
 * Turns hits into health loss, animation flags, a knock-back and finally death. EnemyTakeBlood
 * changes the health and starts dying at once, while the hit reaction waits in hitPending for
 * OnFrame. OnFrame also publishes the fraction that the health bar reads and drops animator flags
 * whose state has begun to play. The death routine runs beside all this and ends by removing the
 * object.
 */
#include "game/enemies/EnemyHealth.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/NavigationSystem.h"

namespace wb {

namespace {
constexpr float kKnockBack = 0.5f;
constexpr double kRemovalDelay = 2.0;
}  // namespace

void EnemyHealth::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
}

void EnemyHealth::EnemyTakeBlood(float amount) {
    if (isDead) return;
    realHealth -= amount;
    if (realHealth <= 0.0f) {
        realHealth = 0.0f;
        EnemyDying();
    }
    // A killing blow gets here too, so a dying enemy is still knocked back once. A negative amount
    // raises the health without a reaction.
    if (amount > 0.0f) hitPending = true;
}

void EnemyHealth::OnFrame() {
    // Whole points only: 53.7 of 100 gives 0.53, and an enemy with 0.4 left shows an empty bar
    // while still alive. The division relies on maxHealth being above 0.
    bloodPercent = std::trunc(realHealth) / maxHealth;
    if (isDead) EnemyDead();
    if (hitPending) EnemyHiting();
    EnemyHit();
}

void EnemyHealth::EnemyDying() {
    if (animController) {
        animController->SetBool("Dead", true);
        animController->SetBool("BeAttacked", false);
    }
    isDead = true;
    StartRoutine(DeadEffect());
    if (attackVolumeOne) attackVolumeOne->SetActive(false);
    if (attackVolumeTwo) attackVolumeTwo->SetActive(false);
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(deathSound);
}

void EnemyHealth::EnemyDead() {
    // The flag stays up until the animator has entered the state, then drops so that it no longer
    // asks for the transition.
    if (animController && animController->IsPlaying("Base Layer.Dying")) {
        animController->SetBool("Dead", false);
    }
}

void EnemyHealth::EnemyHiting() {
    hitPending = false;
    if (animController) {
        animController->SetBool("BeAttacked", true);
        animController->SetBool("Attack", false);
    }
    // Knocked back along its own backward axis, but never through a wall.
    const Vec3 from = transform().position();
    const Vec3 to = from - transform().forward() * kKnockBack;
    transform().SetPosition(engine().system<NavigationSystem>().ConstrainMove(from, to));
}

void EnemyHealth::EnemyHit() {
    if (animController && animController->IsPlaying("Base Layer.Hit")) {
        animController->SetBool("BeAttacked", false);
    }
}

Routine EnemyHealth::DeadEffect() {
    co_await Wait(kRemovalDelay);
    // The effect needs its point; the coins below drop without it.
    if (effectPoint) {
        engine().Instantiate(deathEffect, effectPoint->transform().position(),
                             effectPoint->transform().rotation());
    }
    engine().Destroy(gameObject());
    engine().Instantiate(coinsDrop, transform().position(), transform().rotation());
}

}  // namespace wb

using wb::EnemyHealth;

WB_COMPONENT(EnemyHealth) {
    type.Field("maxHealth", &EnemyHealth::maxHealth)
        .Positive()
        .Field("realHealth", &EnemyHealth::realHealth)
        .Field("deathSound", &EnemyHealth::deathSound)
        .Field("deathEffect", &EnemyHealth::deathEffect)
        .Field("effectPoint", &EnemyHealth::effectPoint)
        .Field("attackVolumeOne", &EnemyHealth::attackVolumeOne)
        .Field("attackVolumeTwo", &EnemyHealth::attackVolumeTwo)
        .Field("coinsDrop", &EnemyHealth::coinsDrop);
}
