#pragma once

#include <vector>

#include "frontend/render/GlObject.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/ShaderProgram.h"
#include "frontend/render/ShapeBatch.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/ui/SpritePainter.h"

namespace wb {

class Label;

// Widgets standing in the world (RenderList::WorldWidget: health bars over enemies), drawn
// after the 3D scene into its depth buffer: hidden behind walls, unlit, alpha-blended
// farthest first, sprites and labels as the screen's UI draws them (fills included). All of
// them go in one draw call per glyph texture. Needs a current OpenGL 3.3 context for its
// whole life.
class WorldWidgetRenderer {
  public:
    explicit WorldWidgetRenderer(SpritePainter& sprites);

    void Draw(const RenderList& list, TextRenderer& text);

    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        Vec3 position;  // world
        ShapeVertex shape;
    };

    void Build(const RenderList::WorldWidget& widget, TextRenderer& text);
    void AddLabel(const Label& label, const Rect& rect, TextRenderer& text);
    void Place(const Mat4& placement, float opacity);

    SpritePainter& sprites_;
    ShaderProgram program_;
    GlObject vertexArray_;
    GlObject vertexBuffer_;
    ShapeBatch widget_;
    std::vector<Vertex> vertices_;
    std::vector<ShapeBatch::Run> runs_;
    int drawCalls_ = 0;
};

}  // namespace wb
