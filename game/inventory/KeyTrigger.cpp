/*
 * Adds one key to the counter found at creation when the hero touches the pickup, then hands sound
 * and popup to the hero because the pickup itself is already going.
 */
#include "game/inventory/KeyTrigger.h"

#include "game/core/Tags.h"
#include "game/inventory/KeyNum.h"
#include "game/inventory/PickupPopup.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void KeyTrigger::OnCreate() {
    if (GameObject* counter = engine().Find(kCounterPath)) {
        keyCounter = Ref<KeyNum>(counter->GetComponent<KeyNum>());
    }
}

void KeyTrigger::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.gameObject().CompareTag(Tags::player)) return;
    // Set before anything else, since the object can still receive a second enter until the frame
    // ends.
    collected_ = true;
    engine().Destroy(gameObject());
    if (keyCounter) keyCounter->keys += 1;
    // The pickup is gone at the end of the frame: the hero carries the sound.
    if (auto* audio = other.gameObject().GetComponent<AudioSource>())
        audio->PlayOneShot(pickupSound);
    // The 1 is seen only if the popup has an amount label.
    PickupPopup::Spawn(engine(), popup, 1);
}

}  // namespace wb

using wb::KeyTrigger;

WB_COMPONENT(KeyTrigger) {
    type.LooksUp(KeyTrigger::kCounterPath)
        .Field("pickupSound", &KeyTrigger::pickupSound)
        .Field("popup", &KeyTrigger::popup);
}
