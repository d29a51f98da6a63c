/*
 * The hero is looked up once, at creation. If none was found, the effect still removes itself on
 * touching something solid, but hurts nobody.
 */
#include "game/bosses/SkillDamageCol.h"

#include "game/bosses/HeroHitVolume.h"

namespace wb {

void SkillDamageCol::OnCreate() {
    hero = Opponent::FindHero(engine());
}

void SkillDamageCol::WeapCol() {
    HeroHitVolume::Frame(*this, hero, hitRadius, hitMask, damage);
}

}  // namespace wb

using wb::SkillDamageCol;

WB_COMPONENT(SkillDamageCol) {
    type.Field("hitMask", &SkillDamageCol::hitMask)
        .Field("hitRadius", &SkillDamageCol::hitRadius)
        .Field("damage", &SkillDamageCol::damage);
}
