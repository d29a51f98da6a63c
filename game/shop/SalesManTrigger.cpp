/*
 * Opens the merchant's panels when the player enters his trigger area and closes them on leaving.
 * Entry shows just one panel, while exit hides the whole set, because the player may have opened
 * others in between.
 */
#include "game/shop/SalesManTrigger.h"

#include "game/core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void SalesManTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // The talk panel takes precedence; salesPanel opens directly only when no talk panel is set.
    if (dialogPanel) {
        dialogPanel->SetActive(true);
    } else if (salesPanel) {
        salesPanel->SetActive(true);
    }
    // The greeting does not depend on a panel having opened, only on an AudioSource being present.
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(greetingSound);
}

void SalesManTrigger::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    if (dialogPanel) dialogPanel->SetActive(false);
    // The list holds addresses of the member Refs, hence the double dereference; unset ones are
    // skipped.
    for (const Ref<GameObject>* shown :
         {&salesPanel, &bloodPanel, &powerPanel, &keyPanel, &notEnoughMessage, &ownedMessage,
          &firePanel, &angerPanel, &skill1Panel}) {
        if (*shown) (*shown)->SetActive(false);
    }
    if (auto* audio = GetComponent<AudioSource>()) audio->Stop();
}

}  // namespace wb

using wb::SalesManTrigger;

WB_COMPONENT(SalesManTrigger) {
    type.Field("salesPanel", &SalesManTrigger::salesPanel)
        .Field("bloodPanel", &SalesManTrigger::bloodPanel)
        .Field("powerPanel", &SalesManTrigger::powerPanel)
        .Field("keyPanel", &SalesManTrigger::keyPanel)
        .Field("firePanel", &SalesManTrigger::firePanel)
        .Field("angerPanel", &SalesManTrigger::angerPanel)
        .Field("skill1Panel", &SalesManTrigger::skill1Panel)
        .Field("notEnoughMessage", &SalesManTrigger::notEnoughMessage)
        .Field("ownedMessage", &SalesManTrigger::ownedMessage)
        .Field("greetingSound", &SalesManTrigger::greetingSound)
        .Field("dialogPanel", &SalesManTrigger::dialogPanel);
}
