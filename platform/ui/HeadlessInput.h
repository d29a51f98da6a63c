#pragma once

#include <string>
#include <vector>

#include "platform/ui/InputSource.h"

namespace wb {

// Input filled by hand (tests, the autoplay bot): the events queue up and the UI takes them
// at the next frame's input phase, in the order they were made.
class HeadlessInput final : public InputSource {
  public:
    void PointerDown(int pointer, float x, float y);
    void PointerMove(int pointer, float x, float y);
    void PointerUp(int pointer, float x, float y);
    void ActionDown(std::string action);
    void ActionUp(std::string action);
    // A key with its menu meaning as well ("Back", "Confirm", "FocusNext", ...), as the
    // window reports Esc, Enter, Tab and the arrows.
    void KeyDown(std::string action, std::string command, std::string key = {},
                 InputEvent::Device device = InputEvent::Device::Keyboard);
    void KeyUp(std::string action, std::string command);
    void Stick(float x, float y);

    std::vector<InputEvent> TakeEvents() override;

  private:
    void Pointer(InputEvent::Kind kind, int pointer, float x, float y);
    void Action(InputEvent::Kind kind, std::string action, std::string command = {});

    std::vector<InputEvent> queued_;
};

}  // namespace wb
