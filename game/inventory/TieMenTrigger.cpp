/*
 * Spends a key from the level's KeyNum counter to play the gate's clip, and switches the hint and
 * the no-key message around it. Entering and leaving switch objects directly, while the delayed
 * changes run as routines.
 */
#include "game/inventory/TieMenTrigger.h"

#include "game/core/Tags.h"
#include "game/inventory/CounterPaths.h"
#include "game/inventory/KeyNum.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/world/Collider.h"

namespace wb {

namespace {
void Switch(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void TieMenTrigger::OnCreate() {
    if (GameObject* counter = engine().Find(CounterPaths::Key)) {
        keyCounter = Ref<KeyNum>(counter->GetComponent<KeyNum>());
    }
}

void TieMenTrigger::OnTriggerEnter(Collider& other) {
    // Without a key counter an entry does nothing at all, not even hide the hint.
    if (!other.gameObject().CompareTag(Tags::player) || !keyCounter) return;
    if (keyCounter->keys >= 1) {
        if (gate) {
            if (auto* opening = gate->GetComponent<ClipAnimation>()) opening->Play();
        }
        keyCounter->KeyNumAdd(-1);
    }
    // Tested after the key is spent: 2 keys become 1 and no message comes, while 1 becomes 0 and
    // it does.
    if (keyCounter->keys <= 0) StartRoutine(ShowWaitTime());
    Switch(gateHint, false);
}

void TieMenTrigger::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    Switch(noKeyMessage, false);
    Switch(gateHint, true);
    // OnFrame takes this flag, starts the hiding routine and clears it, so one exit does not start
    // a routine on every frame.
    hidePending = true;
}

void TieMenTrigger::OnFrame() {
    if (!hidePending) return;
    StartRoutine(HideWaitTime());
    hidePending = false;
}

Routine TieMenTrigger::ShowWaitTime() {
    co_await Wait(0.2);
    Switch(noKeyMessage, true);
}

Routine TieMenTrigger::HideWaitTime() {
    co_await Wait(1.5);
    Switch(gateHint, false);
}

}  // namespace wb

using wb::TieMenTrigger;

WB_COMPONENT(TieMenTrigger) {
    type.LooksUp(wb::CounterPaths::Key)
        .Field("gate", &TieMenTrigger::gate)
        .Field("noKeyMessage", &TieMenTrigger::noKeyMessage)
        .Field("gateHint", &TieMenTrigger::gateHint);
}
