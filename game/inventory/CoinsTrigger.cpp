/*
 * Pays the hero's coins into the counter on first contact, then removes the pickup in two stages.
 * OnTriggerEnter pays and sets a flag, the next OnFrame turns that flag into one routine, and the
 * routine destroys the object after its wait.
 */
#include "game/inventory/CoinsTrigger.h"

#include "game/core/Tags.h"
#include "game/inventory/CoinsNum.h"
#include "game/inventory/PickupPopup.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void CoinsTrigger::OnCreate() {
    if (GameObject* counter = engine().Find(kCounterPath)) {
        coinCounter = Ref<CoinsNum>(counter->GetComponent<CoinsNum>());
    }
}

void CoinsTrigger::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.gameObject().CompareTag(Tags::player)) return;
    collected_ = true;
    destroyPending_ = true;
    if (coinCounter) coinCounter->coins += amount;
    // The pickup's own source plays the sound, so the object must outlive this call.
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(pickupSound);
    PickupPopup::Spawn(engine(), popup, amount);
}

void CoinsTrigger::OnFrame() {
    if (!destroyPending_) return;
    StartRoutine(DestoryWaitTime());
    // Cleared so that later frames of the wait start no second routine.
    destroyPending_ = false;
}

Routine CoinsTrigger::DestoryWaitTime() {
    co_await Wait(0.3);
    engine().Destroy(gameObject());
}

}  // namespace wb

using wb::CoinsTrigger;

WB_COMPONENT(CoinsTrigger) {
    type.LooksUp(CoinsTrigger::kCounterPath)
        .Field("pickupSound", &CoinsTrigger::pickupSound)
        .Field("popup", &CoinsTrigger::popup)
        .Field("amount", &CoinsTrigger::amount);
}
