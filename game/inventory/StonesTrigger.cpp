/*
 * Adds the pickup's stones to the counter found at creation on the hero's first touch. The pickup
 * is marked for destruction straight away, so the effect, the sound and the popup are each given
 * to something that outlasts it.
 */
#include "game/inventory/StonesTrigger.h"

#include "game/core/Tags.h"
#include "game/inventory/PickupPopup.h"
#include "game/inventory/Stones.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void StonesTrigger::OnCreate() {
    if (GameObject* counter = engine().Find(kCounterPath)) {
        stoneCounter = Ref<Stones>(counter->GetComponent<Stones>());
    }
}

void StonesTrigger::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.gameObject().CompareTag(Tags::player)) return;
    // Guards the rest of this frame, when the object still exists and another collider may enter.
    collected_ = true;
    engine().Destroy(gameObject());
    // No parent is passed, so the effect stays where the pickup stood and doesn't go with it.
    engine().Instantiate(pickupEffect, transform().position(), transform().rotation());
    if (stoneCounter) stoneCounter->stones += amount;
    // The pickup is gone at the end of the frame: the hero carries the sound.
    if (auto* audio = other.gameObject().GetComponent<AudioSource>())
        audio->PlayOneShot(pickupSound);
    PickupPopup::Spawn(engine(), popup, amount);
}

}  // namespace wb

using wb::StonesTrigger;

WB_COMPONENT(StonesTrigger) {
    type.LooksUp(StonesTrigger::kCounterPath)
        .Field("pickupEffect", &StonesTrigger::pickupEffect)
        .Field("pickupSound", &StonesTrigger::pickupSound)
        .Field("popup", &StonesTrigger::popup)
        .Field("amount", &StonesTrigger::amount);
}
