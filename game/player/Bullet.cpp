/*
 * Moves its object along its own forward axis until its real-time age reaches the limit, then
 * destroys it.
 */
#include "game/player/Bullet.h"

namespace wb {

void Bullet::OnStart() {
    startTime = engine().time().realtime();
}

void Bullet::OnFrame() {
    if (engine().time().realtime() - startTime < kLifeSeconds) {
        transform().Translate(kForward * (kSpeed * engine().time().deltaTime()), Space::Self);
    } else if (!gameObject().destroyPending()) {
        // The pending check keeps later frames from asking again.
        engine().Destroy(gameObject());
    }
}

}  // namespace wb

using wb::Bullet;

WB_COMPONENT(Bullet) {}
