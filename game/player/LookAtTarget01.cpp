/*
 * Eases a stored point toward the target each frame and aims the object at it.
 */
#include "game/player/LookAtTarget01.h"

#include <algorithm>

namespace wb {

void LookAtTarget01::OnFrame() {
    if (!_target) return;
    // Clamped so a long frame cannot overshoot: 3 s at 0.5 gives 1.5, cut to 1.
    const float t = std::clamp(engine().time().deltaTime() * _speed, 0.0f, 1.0f);
    lookPoint += (_target->transform().position() - lookPoint) * t;
    transform().LookAt(lookPoint);
}

}  // namespace wb

using wb::LookAtTarget01;

WB_COMPONENT(LookAtTarget01) {
    type.Field("_target", &LookAtTarget01::_target).Field("_speed", &LookAtTarget01::_speed);
}
