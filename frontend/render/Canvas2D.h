#pragma once

#include <vector>

#include "frontend/render/GlObject.h"
#include "frontend/render/Rect.h"
#include "frontend/render/ShaderProgram.h"
#include "frontend/render/ShapeBatch.h"
#include "frontend/ui/CanvasSpace.h"
#include "platform/Math.h"

namespace wb {

// The 2D pass over the 3D picture: shapes with smooth edges and textured quads, queued in
// the order asked and drawn at End() in as few draw calls as the textures allow. Shapes are
// placed in canvas units (see CanvasSpace); textured quads in window pixels, so glyphs land
// on whole pixels. Needs a current OpenGL context for its whole life.
class Canvas2D {
  public:
    Canvas2D();

    // A bottom strip (canvas units) is kept out of the canvas: see CanvasSpace.
    void Begin(int pixelWidth, int pixelHeight, float bottomStrip = 0.0f);
    void End();
    const CanvasSpace& space() const { return space_; }
    // The queue itself, in window pixels, for painters that place their own shapes (icons).
    ShapeBatch& pixels() { return batch_; }

    void DrawShape(const Rect& bounds, const ShapeStyle& style);
    // A rounded box turned `radians` clockwise about its centre.
    void DrawRotatedShape(Vec2 center, Vec2 size, float radians, const ShapeStyle& style);
    void FillRect(const Rect& bounds, Vec4 color);
    void FillRoundedRect(const Rect& bounds, float radius, Vec4 color);
    void FillCircle(Vec2 center, float radius, Vec4 color);
    void DrawRing(Vec2 center, float radius, float thickness, Vec4 color);
    // A straight stroke with round ends.
    void FillSegment(Vec2 from, Vec2 to, float thickness, Vec4 color);
    // A convex polygon, corners in either winding order.
    void FillPolygon(const std::vector<Vec2>& corners, Vec4 color);
    // An RGBA texture's alpha, tinted; `uv` in texture coordinates.
    void DrawTexturedPixels(const Rect& pixels, const Rect& uv, unsigned texture, Vec4 color);

    int drawCalls() const { return drawCalls_; }

  private:
    ShapeStyle ToPixels(const ShapeStyle& style) const;

    CanvasSpace space_{1280, 720};
    ShaderProgram program_;
    GlObject vertexArray_;
    GlObject vertexBuffer_;
    ShapeBatch batch_;
    int drawCalls_ = 0;
};

}  // namespace wb
