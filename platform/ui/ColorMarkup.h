#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

// A stretch of label text in one colour.
struct ColorRun {
    std::string text;  // UTF-8
    Vec4 color{1.0f};
    bool operator==(const ColorRun&) const = default;
};

// Inline colour markup in label text: "[FFCC00]" starts a colour (six hex digits, either
// case; the label's own alpha is kept), "[-]" goes back to the colour before it. Colours
// nest, and one left open runs to the end of the text. Anything else in brackets, a
// "[-]" with no colour to close, or a bracket never closed is shown as written, so a
// translator's slip stays visible rather than eating text.
class ColorMarkup {
  public:
    // Runs in order; neighbours of one colour are merged and no run is empty.
    static std::vector<ColorRun> Parse(std::string_view text, Vec4 baseColor);
    // The same into `runs`, reusing the strings it and `spare` hold; runs a shorter text
    // does not need wait in `spare`, so text rebuilt every frame allocates nothing once warm.
    static void ParseInto(std::string_view text, Vec4 baseColor, std::vector<ColorRun>& runs,
                          std::vector<ColorRun>& spare);
};

}  // namespace wb
