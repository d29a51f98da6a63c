#pragma once

#include "platform/Engine.h"

namespace wb {

// A short jitter of a transform (normally the camera) when the component starts: one
// small step per frame along the diagonal of its axes for 50 to 59 frames, ending back
// exactly where it stood. With screen shake turned off the target stays still.
class CameraShake final : public Component {
  public:
    Ref<GameObject> shakeTarget;  // empty: the object carrying the shake
    Vec3 shakeOrigin{0.0f};
    float stepInterval = 0.002f;
    int32_t stepsLeft = -1;
    double lastStepTime = 0.0;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace wb
