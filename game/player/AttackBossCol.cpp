/*
 * Tests the sword's sphere against BossHealth targets every frame, leaving the work to the shared
 * HitTargetsInSphere.
 */
#include "game/player/AttackBossCol.h"

#include "game/player/HitVolume.h"

namespace wb {

void AttackBossCol::WeapCol() {
    if (!hitPoint) return;
    const Transform& point = hitPoint->transform();
    // Damage repeats in each frame of contact; only the sound is limited to once per swing. The
    // call also sets `hasHit` and leaves the last target struck in `bossHealthComponent`.
    HitTargetsInSphere(*this, point.position(), point.rotation(), hitRadius, hitLayers, hitEffect,
                       damage, hasHit, bossHealthComponent, &BossHealth::BossTakeBlood,
                       &swingSounds_, hitSound);
}

}  // namespace wb

using wb::AttackBossCol;

WB_COMPONENT(AttackBossCol) {
    type.Field("hitLayers", &AttackBossCol::hitLayers)
        .Field("hitRadius", &AttackBossCol::hitRadius)
        .Field("hitEffect", &AttackBossCol::hitEffect)
        .Field("hitPoint", &AttackBossCol::hitPoint)
        .Field("damage", &AttackBossCol::damage)
        .Field("hitSound", &AttackBossCol::hitSound);
}
