/*
 * Tests the sword's sphere against EnemyHealth targets every frame, through the same
 * HitTargetsInSphere that the boss volume uses.
 */
#include "game/player/AttackCol.h"

#include "game/player/HitVolume.h"

namespace wb {

void AttackCol::WeapCol() {
    if (!hitPoint) return;
    const Transform& point = hitPoint->transform();
    // `hasHit` is only ever set by this call, not cleared on a miss, and `targetHealth` keeps the
    // last enemy struck.
    HitTargetsInSphere(*this, point.position(), point.rotation(), hitRadius, hitLayers, hitEffect,
                       damage, hasHit, targetHealth, &EnemyHealth::EnemyTakeBlood, &swingSounds_,
                       hitSound);
}

}  // namespace wb

using wb::AttackCol;

WB_COMPONENT(AttackCol) {
    type.Field("hitLayers", &AttackCol::hitLayers)
        .Field("hitRadius", &AttackCol::hitRadius)
        .Field("hitEffect", &AttackCol::hitEffect)
        .Field("hitPoint", &AttackCol::hitPoint)
        .Field("damage", &AttackCol::damage)
        .Field("hitSound", &AttackCol::hitSound);
}
