#pragma once

#include "game/core/Tags.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/Collider.h"

namespace wb::StartTrigger {

// The start trigger's set-up: its own trigger volume, and the sleeping opponent's
// behaviour found by the opponent's tag.
template <class AI>
void Find(Component& self, Ref<Collider>& trigger, Ref<GameObject>& opponent, Ref<AI>& ai,
          const char* opponentTag) {
    trigger = Ref<Collider>(self.GetComponent<Collider>());
    if (GameObject* found = self.engine().FindWithTag(opponentTag)) {
        opponent = Ref<GameObject>(found);
        ai = Ref<AI>(found->GetComponent<AI>());
    }
}

// The hero walking in wakes the opponent, who roars (`wakeSound`, from its own audio
// source); the trigger then switches itself off, so it fires once.
template <class AI>
void Enter(Collider& other, Ref<Collider>& trigger, Ref<AI>& ai, const SoundRef& wakeSound) {
    if (other.gameObject().tag() != Tags::player) return;
    if (ai && !ai->enabled() && wakeSound) {
        if (auto* audio = ai->template GetComponent<AudioSource>()) audio->PlayOneShot(wakeSound);
    }
    if (ai) ai->SetEnabled(true);
    if (trigger) trigger->SetEnabled(false);
}

}  // namespace wb::StartTrigger
