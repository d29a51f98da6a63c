#pragma once

#include "platform/Engine.h"

namespace wb {

// Keeps the game at 60 frames per second; the screen's sleep setting is left alone.
class SetFrame final : public Component {
  public:
    void OnStart() override { engine().device().targetFrameRate = 60; }
};

}  // namespace wb
