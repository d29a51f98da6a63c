#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/world/Collider.h"

namespace wb {

// The query every hit volume makes each frame: the solid colliders on `layers` that
// touch the sphere, in the physics system's stable order. While game time stands
// still (a pause, a dialog) it finds nothing, so a volume frozen open hurts nobody.
std::vector<Collider*> SolidCollidersInSphere(Component& volume, Vec3 center, float radius,
                                              LayerMask layers);

class PlayerHealth;

// What a swing has struck so far: each target is heard once per swing, on its own audio
// source (so the sound comes from where it stands), however many frames the contact lasts.
class SwingSounds {
  public:
    void NewSwing() { struck_.clear(); }
    void Struck(GameObject& target, const SoundRef& sound);

  private:
    std::vector<Ref<GameObject>> struck_;
};

// The hit test of every volume that hurts the hero: each solid collider found in the
// sphere costs the hero `damage` (a negative amount), whoever it belongs to, so a hero
// with two solid colliders on the masked layers is hurt twice.
void HurtHeroInSphere(Component& volume, Vec3 center, float radius, LayerMask layers,
                      PlayerHealth* heroHealth, float damage);

// Hits each target found in the sphere once this frame: the target's health component
// of type Health takes `damage`, and `effect` is spawned at the given place per target.
// Colliders whose objects have no such health are skipped. With `sounds`, each target is
// heard (`hitSound`) the first time this swing strikes it.
template <class Health>
void HitTargetsInSphere(Component& volume, Vec3 center, const Quat& effectRotation, float radius,
                        LayerMask layers, const TemplateRef& effect, float damage, bool& hasHit,
                        Ref<Health>& lastTarget, void (Health::*takeBlood)(float),
                        SwingSounds* sounds = nullptr, const SoundRef& hitSound = {}) {
    for (Collider* collider : SolidCollidersInSphere(volume, center, radius, layers)) {
        Health* health = collider->gameObject().template GetComponent<Health>();
        if (!health) continue;
        lastTarget = Ref<Health>(health);
        hasHit = true;
        volume.engine().Instantiate(effect, center, effectRotation);
        if (sounds) sounds->Struck(health->gameObject(), hitSound);
        (health->*takeBlood)(damage);
    }
}

}  // namespace wb
