#pragma once

#include "platform/Engine.h"

namespace wb {

// Moves its object at a constant velocity, in game time.
class SMove final : public Component {
  public:
    float speedX = 0.0f;
    float speedY = 0.0f;
    float speedZ = 0.0f;
    bool selfSpace = true;  // along its own axes, else the world's

    void OnFrame() override;
};

}  // namespace wb
