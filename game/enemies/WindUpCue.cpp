/*
 * Keeps a glint object dark from the start, lights it with a one-shot sound on WindUp and darkens
 * it on WindUpEnd, both registered as operations by name.
 */
#include "game/enemies/WindUpCue.h"

namespace wb {

void WindUpCue::OnStart() {
    if (glint) glint->SetActive(false);
}

void WindUpCue::WindUp() {
    if (glint) glint->SetActive(true);
    if (auto* audio = GetComponent<AudioSource>()) audio->PlayOneShot(sound);
}

void WindUpCue::WindUpEnd() {
    if (glint) glint->SetActive(false);
}

}  // namespace wb

using wb::WindUpCue;

WB_COMPONENT(WindUpCue) {
    type.Field("glint", &WindUpCue::glint)
        .Field("sound", &WindUpCue::sound)
        .Op("WindUp", &WindUpCue::WindUp)
        .Op("WindUpEnd", &WindUpCue::WindUpEnd);
}
