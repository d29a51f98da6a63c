#pragma once

#include <string_view>
#include <vector>

#include "frontend/render/Canvas2D.h"
#include "frontend/text/FontCache.h"
#include "frontend/text/GlyphAtlas.h"
#include "frontend/text/TextLayout.h"

namespace wb {

struct TextStyle {
    FontFace face = FontFace::Regular;
    float size = 24.0f;  // canvas units: the line's font size on the 1280×720 canvas
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0.0f;  // canvas units; 0 keeps each line whole
};

// Text on the 2D canvas: laid out at the window's real pixel size (so it is sharp at any
// window size), glyphs from the atlas, placed on whole pixels. Positions and sizes are in
// canvas units. The anchor is the top-left, top-centre or top-right of the text's box, as
// the style aligns it.
class TextRenderer {
  public:
    explicit TextRenderer(Canvas2D& canvas);

    bool ok() const { return fonts_.ok(); }
    const std::string& error() const { return fonts_.error(); }

    // The box the text fills, in canvas units.
    Vec2 Measure(const std::vector<TextRun>& runs, const TextStyle& style);
    Vec2 Draw(const std::vector<TextRun>& runs, Vec2 anchor, const TextStyle& style);
    Vec2 Draw(std::string_view text, Vec2 anchor, Vec4 color, const TextStyle& style);

    // Text laid out at a given pixel size, for text drawn off the canvas (widgets in the
    // world); its glyphs come from atlas().
    TextLayout LayoutAtPixels(const std::vector<TextRun>& runs, FontFace face, int pixels,
                              float wrapPixels, TextAlign align);

    const GlyphAtlas& atlas() const { return atlas_; }
    GlyphAtlas& atlas() { return atlas_; }

  private:
    int PixelSize(const TextStyle& style) const;
    TextLayout Layout(const std::vector<TextRun>& runs, const TextStyle& style);

    Canvas2D& canvas_;
    FontCache fonts_;
    GlyphAtlas atlas_;
};

}  // namespace wb
