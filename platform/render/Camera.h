#pragma once

#include "platform/Engine.h"

namespace wb {

// The view the window build renders from: its object's position, looking along its
// forward axis. With a target it follows: it keeps `distance` behind and `height`
// above the target, turned `yaw` degrees about the vertical axis (the hero's controls
// assume -45), and looks at the target's chest.
class Camera final : public Component {
  public:
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 120.0f;
    Vec4 background{0.05f, 0.05f, 0.07f, 1.0f};
    Vec4 ambient{0.22f, 0.2f, 0.26f, 1.0f};
    Vec4 fog{0.05f, 0.05f, 0.07f, 1.0f};
    float fogStart = 14.0f;
    float fogEnd = 40.0f;

    Ref<GameObject> target;
    float yaw = -45.0f;
    float distance = 9.0f;
    float height = 8.0f;
    float lookHeight = 1.0f;
    float followSharpness = 10.0f;  // 1/s; 0 snaps

    void OnStart() override;
    void OnFrame() override;

  private:
    Vec3 DesiredPosition() const;
};

}  // namespace wb
