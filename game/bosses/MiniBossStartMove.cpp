/*
 * Binds the shared trigger helpers to the mini-boss's tag and AI type.
 */
#include "game/bosses/MiniBossStartMove.h"

#include "game/bosses/MiniBossAI.h"
#include "game/bosses/StartTrigger.h"

namespace wb {

void MiniBossStartMove::OnCreate() {
    // With no object so tagged, miniBossAI stays empty and the hero's entry only disables the
    // trigger.
    StartTrigger::Find(*this, startTrigger, bossTransform, miniBossAI, Tags::miniBoss);
}

void MiniBossStartMove::OnTriggerEnter(Collider& other) {
    StartTrigger::Enter(other, startTrigger, miniBossAI, wakeSound);
}

}  // namespace wb

using wb::MiniBossStartMove;

WB_COMPONENT(MiniBossStartMove) {
    type.Field("wakeSound", &wb::MiniBossStartMove::wakeSound);
}
