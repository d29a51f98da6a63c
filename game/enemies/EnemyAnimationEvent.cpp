/*
 * Switches an enemy's two attack volumes on and off and spawns the attack effect at them, through
 * operations registered by name below. A volume that was not assigned is passed over.
 */
#include "game/enemies/EnemyAnimationEvent.h"

#include "game/enemies/EnemyHealth.h"

namespace wb {

void EnemyAnimationEvent::Switch(const Ref<GameObject>& volume, bool on) {
    if (!volume) return;
    // A dying enemy hurts nobody: the attack animation still playing under the dying
    // one must not open a window again.
    const EnemyHealth* health = GetComponent<EnemyHealth>();
    // Only opening is refused at zero health. Closing still goes through, so a volume open at the
    // moment of death can be shut. An enemy without EnemyHealth counts as living.
    if (on && health && health->realHealth <= 0.0f) return;
    volume->SetActive(on);
}

void EnemyAnimationEvent::SpawnEffectAt(const Ref<GameObject>& volume) {
    if (!volume) return;
    // Takes place and rotation from the volume, whether or not it is switched on.
    const Transform& at = volume->transform();
    engine().Instantiate(attackEffect, at.position(), at.rotation());
}

}  // namespace wb

using wb::EnemyAnimationEvent;

WB_COMPONENT(EnemyAnimationEvent) {
    type.Field("attackVolumeOne", &EnemyAnimationEvent::attackVolumeOne)
        .Field("attackVolumeTwo", &EnemyAnimationEvent::attackVolumeTwo)
        .Field("attackEffect", &EnemyAnimationEvent::attackEffect)
        .Op("EnemyAttackOneStart", &EnemyAnimationEvent::EnemyAttackOneStart)
        .Op("EnemyAttackOneEnd", &EnemyAnimationEvent::EnemyAttackOneEnd)
        .Op("EnemyAttackTwoStart", &EnemyAnimationEvent::EnemyAttackTwoStart)
        .Op("EnemyAttackTwoEnd", &EnemyAnimationEvent::EnemyAttackTwoEnd)
        .Op("EnemyAttackOne", &EnemyAnimationEvent::EnemyAttackOne)
        .Op("EnemyAttackTwo", &EnemyAnimationEvent::EnemyAttackTwo);
}
