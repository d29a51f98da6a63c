/*
 * Queues 2D shapes and textured quads on the CPU, then draws them together. Begin fixes the
 * mapping from canvas units to window pixels and empties the queue. The shape methods convert with
 * that mapping as they are called, so Begin must come before them in a frame. Circles, rings and
 * strokes are rounded boxes with different styles. End uploads the vertices once and draws them
 * run by run, in queue order.
 */
#include "frontend/render/Canvas2D.h"

#include <cmath>

#include "frontend/render/Gl.h"
#include "frontend/render/Shaders.h"
#include "frontend/render/ShapeVertexLayout.h"

namespace wb {
namespace {

// Shapes are drawn a pixel beyond their edge so the smoothing there has room.
constexpr float kEdgePixels = 1.0f;

}  // namespace

Canvas2D::Canvas2D()
    : program_("canvas", shaders::CanvasVertex(), shaders::CanvasFragment()),
      vertexArray_(GlObject::MakeVertexArray()),
      vertexBuffer_(GlObject::MakeBuffer()),
      batch_(kEdgePixels) {
    glBindVertexArray(vertexArray_.name());
    // Attribute pointers remember the buffer bound when they are set, so the bind comes before the
    // layout is described.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    ShapeVertexLayout::Describe(2, sizeof(ShapeVertex), offsetof(ShapeVertex, position), 0);
    glBindVertexArray(0);
}

void Canvas2D::Begin(int pixelWidth, int pixelHeight, float bottomStrip) {
    space_ = CanvasSpace(pixelWidth, pixelHeight, bottomStrip);
    batch_.Clear();
    drawCalls_ = 0;
}

// Only the style's lengths are scaled: at a scale of 1.5 a corner radius of 8 becomes 12.
ShapeStyle Canvas2D::ToPixels(const ShapeStyle& style) const {
    ShapeStyle pixels = style;
    pixels.cornerRadius *= space_.scale();
    pixels.ringThickness *= space_.scale();
    return pixels;
}

void Canvas2D::DrawShape(const Rect& bounds, const ShapeStyle& style) {
    batch_.AddShape(space_.ToPixels(bounds), ToPixels(style));
}

void Canvas2D::DrawRotatedShape(Vec2 center, Vec2 size, float radians, const ShapeStyle& style) {
    batch_.AddRotatedShape(space_.ToPixels(center), size * space_.scale(), radians,
                           ToPixels(style));
}

void Canvas2D::FillRect(const Rect& bounds, Vec4 color) {
    DrawShape(bounds, {.color = color});
}

void Canvas2D::FillRoundedRect(const Rect& bounds, float radius, Vec4 color) {
    DrawShape(bounds, {.color = color, .cornerRadius = radius});
}

void Canvas2D::FillCircle(Vec2 center, float radius, Vec4 color) {
    DrawShape({center.x - radius, center.y - radius, radius * 2, radius * 2},
              {.color = color, .cornerRadius = radius});
}

void Canvas2D::DrawRing(Vec2 center, float radius, float thickness, Vec4 color) {
    DrawShape({center.x - radius, center.y - radius, radius * 2, radius * 2},
              {.color = color, .cornerRadius = radius, .ringThickness = thickness});
}

// Half the thickness is added at each end for the round caps. From (0, 0) to (30, 40) with
// thickness 10 gives a 60 by 10 box centred on (15, 20). Equal end points leave a square box with
// full rounding, a dot.
void Canvas2D::FillSegment(Vec2 from, Vec2 to, float thickness, Vec4 color) {
    const Vec2 along = to - from;
    DrawRotatedShape((from + to) * 0.5f, Vec2(glm::length(along) + thickness, thickness),
                     std::atan2(along.y, along.x),
                     {.color = color, .cornerRadius = thickness * 0.5f});
}

void Canvas2D::FillPolygon(const std::vector<Vec2>& corners, Vec4 color) {
    std::vector<Vec2> pixels;
    pixels.reserve(corners.size());
    for (const Vec2& corner : corners) pixels.push_back(space_.ToPixels(corner));
    batch_.AddPolygon(pixels, color);
}

void Canvas2D::DrawTexturedPixels(const Rect& pixels, const Rect& uv, unsigned texture,
                                  Vec4 color) {
    batch_.AddTextured(pixels, uv, texture, color);
}

void Canvas2D::End() {
    if (batch_.empty()) return;
    glViewport(0, 0, space_.pixelWidth(), space_.pixelHeight());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: half over half gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uPixelSize", Vec2(static_cast<float>(space_.pixelWidth()),
                                    static_cast<float>(space_.pixelHeight())));
    program_.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    const std::vector<ShapeVertex>& vertices = batch_.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShapeVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const ShapeBatch::Run& run : batch_.runs()) {
        if (run.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // Depth testing and face culling stay off, so a later pass that needs them must enable them
    // itself.
    glDisable(GL_BLEND);
    batch_.Clear();
}

}  // namespace wb
