#pragma once

#include <vector>

#include "frontend/CanvasSpace.h"
#include "frontend/GlObject.h"
#include "frontend/Rect.h"
#include "frontend/ShaderProgram.h"
#include "platform/Math.h"

namespace wb {

// How much of a shape a fill amount (0..1) leaves showing: from the left, from the bottom,
// or clockwise from twelve o'clock (health bars, cooldown clocks).
enum class FillDirection { None, Horizontal, Vertical, Radial };

struct ShapeStyle {
    Vec4 color{1.0f};
    float cornerRadius = 0.0f;   // canvas units; half the smaller side makes a circle
    float ringThickness = 0.0f;  // 0 fills the shape, more draws only a band this wide
    FillDirection fill = FillDirection::None;
    float fillAmount = 1.0f;
};

// The 2D pass over the 3D picture: shapes with smooth edges and textured quads, queued in
// the order asked and drawn at End() in as few draw calls as the textures allow. Shapes are
// placed in canvas units (see CanvasSpace); textured quads in window pixels, so glyphs land
// on whole pixels. Needs a current OpenGL context for its whole life.
class Canvas2D {
  public:
    Canvas2D();

    void Begin(int pixelWidth, int pixelHeight);
    void End();
    const CanvasSpace& space() const { return space_; }

    void DrawShape(const Rect& bounds, const ShapeStyle& style);
    void FillRect(const Rect& bounds, Vec4 color);
    void FillRoundedRect(const Rect& bounds, float radius, Vec4 color);
    void FillCircle(Vec2 center, float radius, Vec4 color);
    void DrawRing(Vec2 center, float radius, float thickness, Vec4 color);
    // An RGBA texture's alpha, tinted; `uv` in texture coordinates.
    void DrawTexturedPixels(const Rect& pixels, const Rect& uv, unsigned texture, Vec4 color);

    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        Vec2 position;
        Vec2 local;
        Vec2 halfSize;
        Vec4 color;
        Vec4 shape;
        Vec3 texture;
    };
    struct Batch {
        unsigned texture;
        std::size_t first;
        std::size_t count;
    };

    void AddQuad(const Rect& pixels, const Vertex& common, const Rect& uv);
    void UseTexture(unsigned texture);

    CanvasSpace space_{1280, 720};
    ShaderProgram program_;
    GlObject vertexArray_;
    GlObject vertexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    int drawCalls_ = 0;
};

}  // namespace wb
