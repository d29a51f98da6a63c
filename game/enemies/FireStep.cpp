/*
 * Tests for a hit first and steps second, so the damage in a frame falls where the fire stood
 * before that frame's move. The hero's health, found once at creation, both receives the hurt and
 * decides which target to follow.
 */
#include "game/enemies/FireStep.h"

#include "game/core/Tags.h"
#include "game/player/HitVolume.h"
#include "game/player/PlayerHealth.h"
#include "platform/world/NavigationSystem.h"

namespace wb {

void FireStep::OnCreate() {
    GameObject* hero = engine().FindWithTag(Tags::player);
    playerTransform = Ref<GameObject>(hero);
    if (hero) heroHealth = Ref<PlayerHealth>(hero->GetComponent<PlayerHealth>());
}

void FireStep::OnFrame() {
    WeapCol();
    FollowPlayer();
}

void FireStep::WeapCol() {
    if (!hitPoint) return;
    HurtHeroInSphere(*this, hitPoint->transform().position(), hitRadius, hitMask, heroHealth.get(),
                     damage);
}

void FireStep::FollowPlayer() {
    // A missing hero or health part counts as dead, which sends the fire to restTarget.
    const bool heroAlive = heroHealth && heroHealth->realHealth > 0.0f;
    const Ref<GameObject>& target = heroAlive ? playerTransform : restTarget;
    if (!target) return;
    Transform& self = transform();
    self.LookAt(target->transform().position());
    const Vec3 from = self.position();
    // Scaled by frame time: at speed 1 a frame of 0.02 s moves the fire 0.02 units, whatever the
    // frame rate.
    const Vec3 to = from + self.forward() * (followSpeed * engine().time().deltaTime());
    // Fire creeps over the floor like a character: walls hold it.
    self.SetPosition(engine().system<NavigationSystem>().ConstrainMove(from, to));
}

}  // namespace wb

using wb::FireStep;

WB_COMPONENT(FireStep) {
    type.Field("hitMask", &FireStep::hitMask)
        .Field("hitRadius", &FireStep::hitRadius)
        .Field("hitPoint", &FireStep::hitPoint)
        .Field("damage", &FireStep::damage)
        .Field("restTarget", &FireStep::restTarget)
        .Field("followSpeed", &FireStep::followSpeed);
}
