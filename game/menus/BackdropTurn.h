#pragma once

#include "platform/Engine.h"

namespace wb {

// Turns its object slowly about the world's vertical axis, so a camera hung from it walks
// round the set piece behind the menu and the backdrop lives. Turns by real ticks, not game
// time: the menu can open with game time stopped (left from a paused level).
class BackdropTurn final : public Component {
  public:
    float degreesPerSecond = 4.0f;

    void OnFrame() override;
};

}  // namespace wb
