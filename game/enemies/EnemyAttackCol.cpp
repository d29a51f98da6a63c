/*
 * Looks the hero up once at creation, then tests a sphere against him in every frame, passing on
 * the health reference kept from that lookup.
 */
#include "game/enemies/EnemyAttackCol.h"

#include "game/core/Tags.h"
#include "game/player/HitVolume.h"
#include "game/player/PlayerHealth.h"

namespace wb {

void EnemyAttackCol::OnCreate() {
    GameObject* hero = engine().FindWithTag(Tags::player);
    playerTransform = Ref<GameObject>(hero);
    if (hero) heroHealth = Ref<PlayerHealth>(hero->GetComponent<PlayerHealth>());
}

void EnemyAttackCol::WeapCol() {
    // The hit point is the centre of the sphere, so a volume without one hurts nobody.
    if (!hitPoint) return;
    HurtHeroInSphere(*this, hitPoint->transform().position(), hitRadius, hitMask, heroHealth.get(),
                     damage);
}

}  // namespace wb

using wb::EnemyAttackCol;

WB_COMPONENT(EnemyAttackCol) {
    type.Field("hitMask", &EnemyAttackCol::hitMask)
        .Field("hitRadius", &EnemyAttackCol::hitRadius)
        .Field("hitPoint", &EnemyAttackCol::hitPoint)
        .Field("damage", &EnemyAttackCol::damage);
}
