#pragma once

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"

namespace wb {

// What tells a player a blow is coming: marked frames of an attack animation light a
// glint on the weapon and play a sound as the weapon is raised, and put the glint out
// when the blow lands, is cut short by a hit or the attacker falls.
class WindUpCue final : public Component {
  public:
    Ref<GameObject> glint;
    SoundRef sound;

    void WindUp();
    void WindUpEnd();

    void OnStart() override;
};

}  // namespace wb
