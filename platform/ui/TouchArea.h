#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/CanvasRect.h"

namespace wb {

// Where a widget takes touches and clicks: its object's rectangle (UiLayout), or the circle
// inside it. The UI's own hit area, not a physics collider. Switching the component off
// stops new presses (see UiSystem). With an action name ("Attack", "Pause") the matching key
// or gamepad button presses it too, under the same rules. With a command, a menu key
// does: "Back" (Esc, pad B or Back) on the button that closes its panel or asks first,
// "Confirm" (Enter, Space, pad A, when no button has the focus) on the one that turns a page.
class TouchArea final : public Component {
  public:
    std::string shape = "box";  // box, circle
    std::string action;
    // Heard (an interface sound) whenever the area is clicked; none when empty.
    SoundRef clickSound;
    std::string command;  // "", "Back", "Confirm"

    CanvasRect rect() const;
    Vec2 center() const { return rect().center(); }
    bool Contains(Vec2 canvasPoint) const;

    void OnCreate() override;
};

}  // namespace wb
