/*
 * Supplies the sphere query behind the hit volumes, the damage to the hero, and the per-swing
 * record that keeps a hit sound from repeating.
 */
#include "game/player/HitVolume.h"

#include <algorithm>

#include "game/player/PlayerHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/PhysicsSystem.h"

namespace wb {

std::vector<Collider*> SolidCollidersInSphere(Component& volume, Vec3 center, float radius,
                                              LayerMask layers) {
    std::vector<Collider*> solid;
    Engine& engine = volume.engine();
    if (!engine.time().gameTimeRuns()) return solid;
    for (const OverlapResult& hit :
         engine.system<PhysicsSystem>().OverlapSphere(center, radius, layers)) {
        if (!hit.isTrigger) solid.push_back(hit.collider);
    }
    return solid;
}

void SwingSounds::Struck(GameObject& target, const SoundRef& sound) {
    // References to destroyed objects are dropped first, so the list holds only living targets.
    std::erase_if(struck_, [](const Ref<GameObject>& object) { return !object; });
    if (std::find(struck_.begin(), struck_.end(), &target) != struck_.end()) return;
    // Recorded before the sound is checked, so a target without a sound or audio source still
    // counts as struck.
    struck_.emplace_back(target);
    if (!sound) return;
    if (auto* audio = target.GetComponent<AudioSource>()) audio->PlayOneShot(sound);
}

void HurtHeroInSphere(Component& volume, Vec3 center, float radius, LayerMask layers,
                      PlayerHealth* heroHealth, float damage) {
    if (!heroHealth) return;
    // Only the number of colliders matters: two of them with a damage of -10 cost 20 in all.
    for ([[maybe_unused]] Collider* collider :
         SolidCollidersInSphere(volume, center, radius, layers)) {
        heroHealth->TakeBlood(damage);
    }
}

}  // namespace wb
