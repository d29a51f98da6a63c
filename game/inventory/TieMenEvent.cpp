/*
 * Plays the gate's sound and switches off one object when SoundEvent is called through its
 * registered name; a missing audio source or object is skipped.
 */
#include "game/inventory/TieMenEvent.h"

#include "platform/audio/AudioSource.h"

namespace wb {

void TieMenEvent::SoundEvent() {
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(openSound);
    if (objectToHide) objectToHide->SetActive(false);
}

}  // namespace wb

using wb::TieMenEvent;

WB_COMPONENT(TieMenEvent) {
    type.Field("openSound", &TieMenEvent::openSound)
        .Field("objectToHide", &TieMenEvent::objectToHide)
        .Op("SoundEvent", &TieMenEvent::SoundEvent);
}
