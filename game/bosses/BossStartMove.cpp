/*
 * Finds the boss by tag at creation, so the hero's entry can enable its AI.
 */
#include "game/bosses/BossStartMove.h"

#include "game/bosses/BossAI.h"
#include "game/bosses/StartTrigger.h"

namespace wb {

void BossStartMove::OnCreate() {
    StartTrigger::Find(*this, startTrigger, bossTransform, bossAI, Tags::boss);
}

void BossStartMove::OnTriggerEnter(Collider& other) {
    // The roar plays only if bossAI is still disabled here.
    StartTrigger::Enter(other, startTrigger, bossAI, wakeSound);
}

}  // namespace wb

using wb::BossStartMove;

WB_COMPONENT(BossStartMove) {
    type.Field("wakeSound", &wb::BossStartMove::wakeSound);
}
