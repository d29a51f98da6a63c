#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/ColorMarkup.h"

namespace wb {

// Text on the canvas, drawn by the window build in its object's rectangle (UiLayout):
// centred vertically when it fits the rectangle (flowing down from its top when it does
// not), aligned left, centred or right within the wrap width (or the rectangle's width
// without one). The text may carry colour markup (see ColorMarkup).
class Label final : public Component {
  public:
    std::string text;       // UTF-8
    int32_t fontSize = 24;  // canvas pixels
    Vec4 color{1.0f};
    std::string alignment = "left";  // left, center, right
    float wrapWidth = 0.0f;          // canvas pixels; 0 keeps each line whole

    // The text in colour runs, as written; parsed again only when text or colour change.
    const std::vector<ColorRun>& runs() const;
    // The runs as drawn: every alpha times the panels' alpha over the label.
    std::vector<ColorRun> drawRuns() const;
    float opacity() const;

    // Parses now (the activation call does this, so a label shown this frame is current).
    void Refresh();

  private:
    mutable std::vector<ColorRun> runs_;
    mutable std::vector<ColorRun> spareRuns_;
    mutable std::string parsedText_;
    mutable Vec4 parsedColor_{0.0f};
    mutable bool parsed_ = false;
};

}  // namespace wb
