#pragma once

#include <string>
#include <vector>

#include "frontend/text/GlyphMetrics.h"
#include "platform/Math.h"

namespace wb {

enum class TextAlign { Left, Center, Right };

// A stretch of text in one colour; a label is a list of these.
struct TextRun {
    std::string text;  // UTF-8
    Vec4 color{1.0f};
};

// Text broken into lines and placed, in pixels from the top-left corner of its box. The
// box is the wrap width wide (or the widest line without one), and each line is aligned
// inside it. Lines break at "\n", and at spaces before a word that would pass the wrap
// width; a word longer than the whole width breaks between letters.
struct TextLayout {
    struct Glyph {
        char32_t codepoint;
        Vec2 pen;  // left end of the glyph's advance, at the top of its line
        Vec4 color;
    };

    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths;
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;

    static TextLayout Make(const std::vector<TextRun>& runs, GlyphMetrics& metrics,
                           float wrapWidth = 0.0f, TextAlign align = TextAlign::Left);
};

}  // namespace wb
