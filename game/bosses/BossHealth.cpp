/*
 * Hits arrive through BossTakeBlood, and the one that brings the health to 0 runs BossDying. That
 * sets isDead, which turns later hits away and makes OnFrame call BossDead. BossDying does the
 * immediate part of the defeat itself and leaves the delayed part to two routines, DeadEffect and
 * DeadVictory, started according to the tags found in the scene.
 */
#include "game/bosses/BossHealth.h"

#include <cmath>

#include "game/core/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

namespace {
constexpr double kRemovalDelay = 2.0;
constexpr double kVictoryDelay = 3.0;
constexpr const char* kDemonName = "MiniBossDemon";
}  // namespace

void BossHealth::OnCreate() {
    animController = Ref<Animator>(GetComponent<Animator>());
    bodyCollider = Ref<Collider>(GetComponent<Collider>());
}

void BossHealth::BossTakeBlood(float amount) {
    if (isDead) return;
    bossHealth -= amount;
    if (bossHealth <= 0.0f) {
        bossHealth = 0.0f;
        BossDying();
    }
}

void BossHealth::OnFrame() {
    // Whole points only: 250.7 of 1000 gives 0.25, and 0.4 gives 0 although the opponent still
    // lives until bossHealth itself reaches 0.
    bloodPercent = std::trunc(bossHealth) / bossMaxHealth;
    if (isDead) BossDead();
}

void BossHealth::BossDying() {
    if (animController) animController->SetBool("Dead", true);
    isDead = true;
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(deathSound);
    // Asks whether the scene holds an object with this tag, not whether this object bears it. The
    // two checks are independent, so a scene with both tags runs both defeats.
    if (engine().FindWithTag(Tags::miniBoss)) {
        StartRoutine(DeadEffect());
        if (nextSceneExit) nextSceneExit->SetActive(true);
    }
    if (engine().FindWithTag(Tags::boss)) {
        if (gameEndShow) gameEndShow->SetActive(true);
        if (gameEndHide) gameEndHide->SetActive(false);
        StartRoutine(DeadVictory());
    }
}

// Clears the flag once the death state is playing, so the animator is not sent into it again;
// until then the flag must stay set.
void BossHealth::BossDead() {
    if (animController && animController->IsPlaying("Base Layer.Dead")) {
        animController->SetBool("Dead", false);
    }
}

Routine BossHealth::DeadEffect() {
    co_await Wait(kRemovalDelay);
    // Read after the wait, so the effect and drop appear where the body lies by then, unless
    // effectPoint overrides it.
    Vec3 position = transform().position();
    Quat rotation = transform().rotation();
    if (effectPoint) {
        position = effectPoint->transform().position();
        rotation = effectPoint->transform().rotation();
    }
    engine().Instantiate(deathEffect, position, rotation);
    // Removal waits for the end of the frame, so the lines below can still use this object's name
    // and fields.
    engine().Destroy(gameObject());
    engine().Instantiate(defeatDrop, position, rotation);
    if (gameObject().name() == kDemonName && demonDropPoint) {
        engine().Instantiate(demonDrop, demonDropPoint->transform().position(),
                             demonDropPoint->transform().rotation());
    }
}

Routine BossHealth::DeadVictory() {
    co_await Wait(kVictoryDelay);
    if (victoryShow) victoryShow->SetActive(true);
}

}  // namespace wb

using wb::BossHealth;

WB_COMPONENT(BossHealth) {
    type.Field("bossHealth", &BossHealth::bossHealth)
        .Field("bossMaxHealth", &BossHealth::bossMaxHealth)
        .Positive()
        .Field("deathSound", &BossHealth::deathSound)
        .Field("gameEndShow", &BossHealth::gameEndShow)
        .Field("victoryShow", &BossHealth::victoryShow)
        .Field("gameEndHide", &BossHealth::gameEndHide)
        .Field("nextSceneExit", &BossHealth::nextSceneExit)
        .Field("defeatDrop", &BossHealth::defeatDrop)
        .Field("deathEffect", &BossHealth::deathEffect)
        .Field("effectPoint", &BossHealth::effectPoint)
        .Field("demonDrop", &BossHealth::demonDrop)
        .Field("demonDropPoint", &BossHealth::demonDropPoint);
}
