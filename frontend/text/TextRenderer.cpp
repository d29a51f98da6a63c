/*
 * Scales a style from canvas units to window pixels, lays the text out there, and draws each glyph
 * as a textured rectangle from the atlas. Only results handed back to callers are divided by the
 * scale again. Layout and drawing share one FontCache, which the atlas is built on.
 */
#include "frontend/text/TextRenderer.h"

#include <cmath>

namespace wb {

TextRenderer::TextRenderer(Canvas2D& canvas) : canvas_(canvas), atlas_(fonts_) {}

// Size 24 at scale 1.5 gives 36 pixels. Layout and Draw both come here, so the glyphs fetched
// match the metrics used to place them.
int TextRenderer::PixelSize(const TextStyle& style) const {
    return FontCache::ClampPixels(
        static_cast<int>(std::lround(style.size * canvas_.space().scale())));
}

TextLayout TextRenderer::Layout(const std::vector<TextRun>& runs, const TextStyle& style) {
    return TextLayout::Make(runs, fonts_.Metrics(style.face, PixelSize(style)),
                            style.wrapWidth * canvas_.space().scale(), style.align);
}

TextLayout TextRenderer::LayoutAtPixels(const std::vector<TextRun>& runs, FontFace face, int pixels,
                                        float wrapPixels, TextAlign align) {
    return TextLayout::Make(runs, fonts_.Metrics(face, FontCache::ClampPixels(pixels)), wrapPixels,
                            align);
}

Vec2 TextRenderer::Measure(const std::vector<TextRun>& runs, const TextStyle& style) {
    const TextLayout layout = Layout(runs, style);
    return Vec2(layout.width, layout.height) / canvas_.space().scale();
}

Vec2 TextRenderer::Draw(const std::vector<TextRun>& runs, Vec2 anchor, const TextStyle& style) {
    const TextLayout layout = Layout(runs, style);
    // The layout has already aligned the lines inside the box; this moves the box itself. A
    // centred box 300 pixels wide starts 150 pixels left of the anchor.
    const float boxShift = style.align == TextAlign::Left     ? 0.0f
                           : style.align == TextAlign::Center ? layout.width * 0.5f
                                                              : layout.width;
    const Vec2 anchorPixels = canvas_.space().ToPixels(anchor);
    const Vec2 origin(std::round(anchorPixels.x - boxShift), std::round(anchorPixels.y));
    const int pixels = PixelSize(style);
    for (const TextLayout::Glyph& placed : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = atlas_.Get(style.face, pixels, placed.codepoint);
        // Nothing to draw, but the advance is already part of the later pens, so the gap stays.
        if (glyph.texture == 0) continue;
        const Vec2 corner(std::round(origin.x + placed.pen.x) + glyph.pixels.x,
                          std::round(origin.y + placed.pen.y) + glyph.pixels.y);
        canvas_.DrawTexturedPixels({corner.x, corner.y, glyph.pixels.width, glyph.pixels.height},
                                   glyph.uv, glyph.texture, placed.color);
    }
    return Vec2(layout.width, layout.height) / canvas_.space().scale();
}

Vec2 TextRenderer::Draw(std::string_view text, Vec2 anchor, Vec4 color, const TextStyle& style) {
    return Draw({TextRun{std::string(text), color}}, anchor, style);
}

}  // namespace wb
