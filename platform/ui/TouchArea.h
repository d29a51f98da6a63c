#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/CanvasRect.h"

namespace wb {

// Where a widget takes touches and clicks: its object's rectangle (UiLayout), or the circle
// inside it. The UI's own hit area, not a physics collider. Switching the component off
// stops new presses (see UiSystem). With an action name ("Attack", "Pause") the matching key
// or gamepad button presses it too, under the same rules.
class TouchArea final : public Component {
  public:
    std::string shape = "box";  // box, circle
    std::string action;
    // Heard (an interface sound) whenever the area is clicked; none when empty.
    SoundRef clickSound;

    CanvasRect rect() const;
    Vec2 center() const { return rect().center(); }
    bool Contains(Vec2 canvasPoint) const;

    void OnCreate() override;
};

}  // namespace wb
