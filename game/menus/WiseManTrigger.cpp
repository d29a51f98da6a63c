/*
 * Opens the dialog's first page and plays the greeting when a player-tagged collider enters, then
 * hides the pages and stops the voice when it leaves.
 */
#include "game/menus/WiseManTrigger.h"

#include "game/core/Tags.h"
#include "game/menus/PanelSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb {

void WiseManTrigger::OnCreate() {
    // Looked up once; without an audio source the dialog still works, silently.
    voice = Ref<AudioSource>(GetComponent<AudioSource>());
}

void WiseManTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    PanelSwitch::Show(page1);
    if (voice) voice->PlayOneShot(greetingSound);
}

void WiseManTrigger::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // The page buttons may have turned to a later page since entry, so hiding page1 alone would
    // not do.
    for (const Ref<GameObject>* page : {&page1, &page2, &page3, &page4, &page5}) {
        PanelSwitch::Hide(*page);
    }
    if (voice) voice->Stop();
}

}  // namespace wb

using wb::WiseManTrigger;

WB_COMPONENT(WiseManTrigger) {
    type.Field("page1", &WiseManTrigger::page1)
        .Field("page2", &WiseManTrigger::page2)
        .Field("page3", &WiseManTrigger::page3)
        .Field("page4", &WiseManTrigger::page4)
        .Field("page5", &WiseManTrigger::page5)
        .Field("greetingSound", &WiseManTrigger::greetingSound);
}
