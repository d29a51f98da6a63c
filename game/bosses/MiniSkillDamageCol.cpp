/*
 * Tests a sphere around the effect every frame. Damage counts per solid collider: three found in
 * one frame at -10 call TakeBlood(-10) three times, before the effect goes.
 */
#include "game/bosses/MiniSkillDamageCol.h"

#include "game/bosses/HeroHitVolume.h"

namespace wb {

void MiniSkillDamageCol::OnCreate() {
    hero = Opponent::FindHero(engine());
}

void MiniSkillDamageCol::WeapCol() {
    HeroHitVolume::Frame(*this, hero, hitRadius, hitMask, damage);
}

}  // namespace wb

using wb::MiniSkillDamageCol;

WB_COMPONENT(MiniSkillDamageCol) {
    type.Field("hitMask", &MiniSkillDamageCol::hitMask)
        .Field("hitRadius", &MiniSkillDamageCol::hitRadius)
        .Field("damage", &MiniSkillDamageCol::damage);
}
