#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// A filled shape or an icon on the canvas, covering its object's rectangle (UiLayout). The
// fill amount shows part of it: horizontal fills from the left, vertical from the bottom,
// radial clockwise from twelve o'clock (a cooldown sweep).
class Sprite final : public Component {
  public:
    std::string shape = "rect";  // rect, circle, roundrect
    std::string icon;            // a picture the window build knows; drawn instead of the shape
    Vec4 color{1.0f};
    float fillAmount = 1.0f;                   // 0..1
    std::string fillDirection = "horizontal";  // horizontal, vertical, radial

    // The fill kept within 0..1 (a health ratio may overshoot a little).
    float fill() const;
    // The colour as drawn: alpha times the panels' alpha over the sprite.
    Vec4 drawColor() const;
    float opacity() const;
};

}  // namespace wb
