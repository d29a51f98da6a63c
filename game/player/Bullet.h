#pragma once

#include "platform/Engine.h"

namespace wb {

// Flies straight ahead in game time and is gone after two seconds of real time, even
// while the game stands still.
class Bullet final : public Component {
  public:
    static constexpr double kLifeSeconds = 2.0;
    static constexpr float kSpeed = 0.8f;

    double startTime = 0.0;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace wb
