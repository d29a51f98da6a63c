#include "game/menus/BackdropTurn.h"

#include <cmath>

#include "platform/SceneData.h"
#include "platform/render/Camera.h"

namespace wb {

void BackdropTurn::OnFrame() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float step = static_cast<float>(Time::kTickSeconds);
    camera->yaw = std::fmod(camera->yaw + degreesPerSecond * step, 360.0f);
}

}  // namespace wb

using wb::BackdropTurn;

WB_COMPONENT(BackdropTurn) {
    type.Field("degreesPerSecond", &BackdropTurn::degreesPerSecond);
}
