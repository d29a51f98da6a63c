#pragma once

#include "platform/Engine.h"

namespace wb {

// Turns its object smoothly toward a target: it looks at a point that follows the
// target with the given smoothing, starting from the world origin.
class LookAtTarget01 final : public Component {
  public:
    Ref<GameObject> _target;
    float _speed = 0.5f;  // fraction of the way per second
    Vec3 lookPoint{0.0f};

    void OnFrame() override;
};

}  // namespace wb
