/*
 * Hands the sphere at the effect's current position to HitTargetsInSphere every frame, naming
 * EnemyTakeBlood as the method that takes the damage. The amount is per frame, not per second.
 */
#include "game/player/SkillDamage.h"

#include "game/player/HitVolume.h"

namespace wb {

void SkillDamage::OnFrame() {
    HitTargetsInSphere(*this, transform().position(), transform().rotation(), hitRadius, hitLayers,
                       hitEffect, damage, hasHit, targetHealth, &EnemyHealth::EnemyTakeBlood);
}

}  // namespace wb

using wb::SkillDamage;

WB_COMPONENT(SkillDamage) {
    type.Field("hitLayers", &SkillDamage::hitLayers)
        .Field("hitRadius", &SkillDamage::hitRadius)
        .Field("damage", &SkillDamage::damage)
        .Field("hitEffect", &SkillDamage::hitEffect);
}
