/*
 * Each entry by the hero starts two clocks on the same spawn point: one for the enemy's arrival,
 * one for the point's removal. The routine checks the point again after its wait, so with a
 * spawnPointLife of 0.5 the point is gone before the enemy is due and none appears.
 */
#include "game/enemies/EnemyInstance.h"

#include "game/core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

namespace {
constexpr double kEnemyDelay = 1.0;
}  // namespace

void EnemyInstance::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player) || !spawnPoint) return;
    const Transform& point = spawnPoint->transform();
    engine().Instantiate(spawnEffect, point.position(), point.rotation());
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(spawnSound);
    StartRoutine(EnemyInstant());
    engine().Destroy(*spawnPoint, spawnPointLife);
}

Routine EnemyInstance::EnemyInstant() {
    co_await Wait(kEnemyDelay);
    // A spawn point gone in the meantime places nothing.
    if (!spawnPoint) co_return;
    // Read after the wait, so a point that has moved since the entry places the enemy where it is
    // now.
    const Transform& point = spawnPoint->transform();
    engine().Instantiate(enemyTemplate, point.position(), point.rotation());
}

}  // namespace wb

using wb::EnemyInstance;

WB_COMPONENT(EnemyInstance) {
    type.Field("spawnEffect", &EnemyInstance::spawnEffect)
        .Field("enemyTemplate", &EnemyInstance::enemyTemplate)
        .Field("spawnPoint", &EnemyInstance::spawnPoint)
        .Field("spawnPointLife", &EnemyInstance::spawnPointLife)
        .Field("spawnSound", &EnemyInstance::spawnSound);
}
