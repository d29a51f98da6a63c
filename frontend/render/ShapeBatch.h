#pragma once

#include <cstddef>
#include <vector>

#include "frontend/render/Rect.h"
#include "platform/Math.h"

namespace wb {

// How much of a shape a fill amount (0..1) leaves showing: from the left, from the bottom,
// or clockwise from twelve o'clock (health bars, cooldown clocks).
enum class FillDirection { None, Horizontal, Vertical, Radial };

struct ShapeStyle {
    Vec4 color{1.0f};
    float cornerRadius = 0.0f;   // half the smaller side makes a circle
    float ringThickness = 0.0f;  // 0 fills the shape, more draws only a band this wide
    FillDirection fill = FillDirection::None;
    float fillAmount = 1.0f;
};

// One corner of a triangle as the 2D fragment shader reads it.
struct ShapeVertex {
    enum Kind { kRoundedBox = 0, kGlyph = 1, kPolygon = 2 };

    Vec2 position;  // in the batch's units, y downward
    Vec2 local;     // rounded box: from its centre, along its own (unrotated) axes
    Vec2 halfSize;
    Vec4 color;
    // Rounded box: corner radius, ring thickness, fill direction, fill amount.
    // Polygon: x is how far inside its outer edge the corner lies.
    Vec4 shape;
    Vec3 texture;  // uv, and the Kind
};

// Flat shapes with smooth edges and textured quads as triangles in a plane, in the order
// asked, grouped into runs that share a texture. The plane's units are the caller's: window
// pixels for the screen's canvas, a widget's own canvas units for a widget in the world.
// Every shape reaches `edgeUnits` past its edge so the smoothing there has room (about one
// pixel). Shapes never sample a texture, so they join whatever run is open.
class ShapeBatch {
  public:
    struct Run {
        unsigned texture;
        std::size_t first;
        std::size_t count;
    };

    explicit ShapeBatch(float edgeUnits) : edge_(edgeUnits) {}

    void Clear();
    void SetEdge(float edgeUnits) { edge_ = edgeUnits; }

    void AddShape(const Rect& bounds, const ShapeStyle& style);
    // A rounded box of `size` turned `radians` clockwise (y grows downward) about its centre.
    void AddRotatedShape(Vec2 center, Vec2 size, float radians, const ShapeStyle& style);
    // A convex polygon, corners in either winding order.
    void AddPolygon(const std::vector<Vec2>& corners, Vec4 color);
    // An RGBA texture's alpha, tinted; `uv` in texture coordinates.
    void AddTextured(const Rect& bounds, const Rect& uv, unsigned texture, Vec4 color);

    const std::vector<ShapeVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool empty() const { return vertices_.empty(); }

  private:
    // A quad around `center` spanned by two half-axes; `common` gives everything but
    // position, local offset and uv.
    void AddQuad(Vec2 center, Vec2 halfX, Vec2 halfY, Vec2 localHalf, const ShapeVertex& common,
                 const Rect& uv);
    void Push(const ShapeVertex& vertex);
    void UseTexture(unsigned texture);

    float edge_;
    std::vector<ShapeVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace wb
