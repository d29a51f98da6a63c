/*
 * Turns the frame's world widgets into one vertex list and draws it in runs of equal texture.
 * Build lays each widget out flat in the shared batch widget_, AddLabel adds the text, and Place
 * moves the result into world space at the end of vertices_ and runs_. Draw empties those two
 * lists, has every widget built, and only then uploads and draws, so the list's order is also the
 * blending order.
 */
#include "frontend/render/WorldWidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/Gl.h"
#include "frontend/render/Shaders.h"
#include "frontend/render/ShapeVertexLayout.h"
#include "frontend/text/LabelText.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace wb {
namespace {

// A widget's smoothing room, in its own canvas units: a world bar is seldom drawn at more
// than a few pixels per unit or less than a third of one.
constexpr float kEdgeUnits = 1.5f;
// World text is rasterised at this many pixels per canvas unit of font size, so it stays
// sharp when the camera comes close.
constexpr float kTextDetail = 2.0f;

}  // namespace

WorldWidgetRenderer::WorldWidgetRenderer(SpritePainter& sprites)
    : sprites_(sprites),
      program_("world widget", shaders::WorldWidgetVertex(), shaders::WorldWidgetFragment()),
      vertexArray_(GlObject::MakeVertexArray()),
      vertexBuffer_(GlObject::MakeBuffer()),
      widget_(kEdgeUnits) {
    // The vertex array records whichever buffer is bound when an attribute pointer is set, so the
    // buffer is bound before Describe. Draw then needs only to bind the array to get the layout
    // back.
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    ShapeVertexLayout::Describe(3, sizeof(Vertex), offsetof(Vertex, position),
                                offsetof(Vertex, shape));
    glBindVertexArray(0);
}

void WorldWidgetRenderer::Build(const RenderList::WorldWidget& widget, TextRenderer& text) {
    // The batch is reused for each widget; left uncleared, the previous widget's shapes would be
    // placed again with this one's matrix.
    widget_.Clear();
    // Component order is paint order: nothing here writes depth, so a later component covers an
    // earlier one.
    for (const auto& component : widget.object->components()) {
        if (!component->enabled()) continue;
        if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) {
            sprites_.Draw(widget_, *sprite, widget.rect, 1.0f);
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            AddLabel(*label, widget.rect, text);
        }
    }
    Place(widget.placement, widget.opacity);
}

void WorldWidgetRenderer::AddLabel(const Label& label, const Rect& rect, TextRenderer& text) {
    const std::vector<TextRun> runs = LabelText::Runs(label);
    if (runs.empty() || label.fontSize <= 0) return;
    const float fontSize = static_cast<float>(label.fontSize);
    const int pixels =
        FontCache::ClampPixels(static_cast<int>(std::lround(fontSize * kTextDetail)));
    // Taken from the final pixel count, so rounding or clamping changes the sharpness and not the
    // size: font size 20 gives 40 pixels and 0.5 units per pixel, while 200 asks for 400 and, held
    // at 256, gives 0.78125.
    const float unitsPerPixel = fontSize / static_cast<float>(pixels);
    const TextAlign align = LabelText::Align(label);
    const TextLayout layout = text.LayoutAtPixels(
        runs, FontFace::Bold, pixels, std::max(label.wrapWidth, 0.0f) / unitsPerPixel, align);
    const Vec2 box = Vec2(layout.width, layout.height) * unitsPerPixel;
    // The layout aligns lines inside their own box; this aligns the box inside the rect. A 40-unit
    // box in a 100-unit rect starts 0, 30 or 60 units in.
    const float left = align == TextAlign::Left     ? rect.x
                       : align == TextAlign::Center ? rect.x + (rect.width - box.x) * 0.5f
                                                    : rect.x + rect.width - box.x;
    // Text taller than the rect starts at its top edge, so the first line keeps its place and only
    // the end runs over.
    const float top = box.y <= rect.height ? rect.y + (rect.height - box.y) * 0.5f : rect.y;
    for (const TextLayout::Glyph& placed : layout.glyphs) {
        const GlyphAtlas::Glyph& glyph = text.atlas().Get(FontFace::Bold, pixels, placed.codepoint);
        if (glyph.texture == 0) continue;
        const Vec2 corner =
            Vec2(left, top) + (placed.pen + Vec2(glyph.pixels.x, glyph.pixels.y)) * unitsPerPixel;
        widget_.AddTextured({corner.x, corner.y, glyph.pixels.width * unitsPerPixel,
                             glyph.pixels.height * unitsPerPixel},
                            glyph.uv, glyph.texture, placed.color);
    }
}

void WorldWidgetRenderer::Place(const Mat4& placement, float opacity) {
    for (const ShapeBatch::Run& run : widget_.runs()) {
        if (run.count == 0) continue;
        // Only neighbouring runs merge: textures 5, 5, 7, 5 give three runs. Gathering all the 5s
        // together would change what is blended over what.
        if (runs_.empty() || runs_.back().texture != run.texture) {
            // The start is counted in vertices_, since run.first counts within this one widget's
            // batch.
            runs_.push_back({run.texture, vertices_.size(), 0});
        }
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            ShapeVertex flat = widget_.vertices()[i];
            flat.color.w *= opacity;
            // The w of 1 lets the matrix's translation apply. The result's w is dropped without a
            // divide, so the placement has to be affine.
            const Vec4 world = placement * Vec4(flat.position, 0.0f, 1.0f);
            vertices_.push_back({Vec3(world), flat});
        }
        runs_.back().count += run.count;
    }
}

void WorldWidgetRenderer::Draw(const RenderList& list, TextRenderer& text) {
    drawCalls_ = 0;
    vertices_.clear();
    runs_.clear();
    // All building comes before the draw loop, because a glyph's first use uploads it and rebinds
    // GL_TEXTURE_2D.
    for (const RenderList::WorldWidget& widget : list.worldWidgets()) Build(widget, text);
    if (vertices_.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written: the scene hides widgets, yet the coplanar layers of one
    // widget, and widgets among themselves, never reject each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uViewProjection", list.view().projection * list.view().view);
    program_.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const ShapeBatch::Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // Depth writes must come back on, as glClear leaves the depth buffer untouched while the mask
    // is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace wb
