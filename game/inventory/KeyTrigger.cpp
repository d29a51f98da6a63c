/*
 * Finds the key counter by its path at creation; the hero's first entry then removes the pickup
 * and adds a key.
 */
#include "game/inventory/KeyTrigger.h"

#include "game/core/Tags.h"
#include "game/inventory/KeyNum.h"
#include "platform/world/Collider.h"

namespace wb {

void KeyTrigger::OnCreate() {
    if (GameObject* counter = engine().Find(kCounterPath)) {
        keyCounter = Ref<KeyNum>(counter->GetComponent<KeyNum>());
    }
}

void KeyTrigger::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.gameObject().CompareTag(Tags::player)) return;
    collected_ = true;
    engine().Destroy(gameObject());
    // Without a counter the pickup still vanishes, but no key is counted.
    if (keyCounter) keyCounter->keys += 1;
}

}  // namespace wb

using wb::KeyTrigger;

WB_COMPONENT(KeyTrigger) {
    type.LooksUp(KeyTrigger::kCounterPath);
}
