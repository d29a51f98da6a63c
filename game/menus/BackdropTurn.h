#pragma once

#include "platform/Engine.h"

namespace wb {

// Walks the menu's camera slowly round the scene it follows, so the backdrop behind the
// menu lives. Turns in real frames: the menu's dialogs may stop game time.
class BackdropTurn final : public Component {
  public:
    float degreesPerSecond = 4.0f;

    void OnFrame() override;
};

}  // namespace wb
