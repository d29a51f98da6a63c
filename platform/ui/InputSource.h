#pragma once

#include <vector>

#include "platform/ui/InputEvent.h"

namespace wb {

// Where the UI's input comes from: the window build turns mouse, touch, keyboard and gamepad
// into these events (keys named by action: WASD and the arrows as "MoveUp", "MoveDown",
// "MoveLeft", "MoveRight"); tests use HeadlessInput.
class InputSource {
  public:
    virtual ~InputSource() = default;

    // Everything since the last call, oldest first. Called once per frame.
    virtual std::vector<InputEvent> TakeEvents() = 0;
};

}  // namespace wb
