#pragma once

#include <algorithm>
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

    // The size a label is drawn at, in canvas units. On a small window the canvas shrinks and
    // text is held at `readable` (canvas units) so it is still read; a one-line label grows
    // toward that only as far as its box leaves room, and never below its own size.
    // `widthAtOwnSize` is the text's width drawn at the label's own size.
    static float DrawnSize(float ownSize, float readable, float widthAtOwnSize, float boxWidth,
                           bool wraps) {
        const float wanted = std::max(ownSize, readable);
        if (wraps || !(widthAtOwnSize > 0.0f) || !(ownSize > 0.0f)) return wanted;
        const float fitting = ownSize * boxWidth / widthAtOwnSize;
        return std::max(ownSize, std::min(wanted, fitting));
    }

    static TextAlign Align(const Label& label) {
        if (label.alignment == "center") return TextAlign::Center;
        if (label.alignment == "right") return TextAlign::Right;
        return TextAlign::Left;
    }
};

}  // namespace wb
