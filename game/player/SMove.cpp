/*
 * Turns the three speeds, in units per second, into a step for each frame: speedX 3 over a 0.02 s
 * frame moves 0.06.
 */
#include "game/player/SMove.h"

namespace wb {

void SMove::OnFrame() {
    const Vec3 step = Vec3(speedX, speedY, speedZ) * engine().time().deltaTime();
    transform().Translate(step, selfSpace ? Space::Self : Space::World);
}

}  // namespace wb

using wb::SMove;

WB_COMPONENT(SMove) {
    type.Field("speedX", &SMove::speedX)
        .Field("speedY", &SMove::speedY)
        .Field("speedZ", &SMove::speedZ)
        .Field("selfSpace", &SMove::selfSpace);
}
