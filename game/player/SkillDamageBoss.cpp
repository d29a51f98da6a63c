/*
 * Runs the same sphere test each frame as SkillDamage, but through BossHealth and BossTakeBlood,
 * so an effect meant to hurt both common enemies and bosses needs both components.
 */
#include "game/player/SkillDamageBoss.h"

#include "game/player/HitVolume.h"

namespace wb {

void SkillDamageBoss::OnFrame() {
    HitTargetsInSphere(*this, transform().position(), transform().rotation(), hitRadius, hitLayers,
                       hitEffect, damage, hasHit, targetHealth, &BossHealth::BossTakeBlood);
}

}  // namespace wb

using wb::SkillDamageBoss;

WB_COMPONENT(SkillDamageBoss) {
    type.Field("hitLayers", &SkillDamageBoss::hitLayers)
        .Field("hitRadius", &SkillDamageBoss::hitRadius)
        .Field("damage", &SkillDamageBoss::damage)
        .Field("hitEffect", &SkillDamageBoss::hitEffect);
}
