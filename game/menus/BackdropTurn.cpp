/*
 * Rotates its object by one tick's share of degreesPerSecond each frame; at 4, a full turn takes
 * 90 seconds of ticks.
 */
#include "game/menus/BackdropTurn.h"

#include "platform/SceneData.h"

namespace wb {

void BackdropTurn::OnFrame() {
    const float step = static_cast<float>(Time::kTickSeconds);
    transform().Rotate(Vec3(0.0f, degreesPerSecond * step, 0.0f), Space::World);
}

}  // namespace wb

using wb::BackdropTurn;

WB_COMPONENT(BackdropTurn) {
    type.Field("degreesPerSecond", &BackdropTurn::degreesPerSecond);
}
