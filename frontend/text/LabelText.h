#pragma once

#include <vector>

#include "frontend/text/TextLayout.h"
#include "platform/ui/Label.h"

namespace wb {

// A label's text as the window build lays it out, on the screen or in the world.
class LabelText {
  public:
    // The runs as drawn (colour markup and panel alpha applied), fully transparent ones left
    // out.
    static std::vector<TextRun> Runs(const Label& label) {
        std::vector<TextRun> runs;
        for (const ColorRun& run : label.drawRuns()) {
            if (run.color.w > 0.0f) runs.push_back({run.text, run.color});
        }
        return runs;
    }

    static TextAlign Align(const Label& label) {
        if (label.alignment == "center") return TextAlign::Center;
        if (label.alignment == "right") return TextAlign::Right;
        return TextAlign::Left;
    }
};

}  // namespace wb
