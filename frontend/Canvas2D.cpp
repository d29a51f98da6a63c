/*
 * Turns each shape or textured quad into six vertices in one CPU-side list, then uploads and draws
 * the whole list in End. Batches are runs of that list sharing a texture, kept in the order asked,
 * so later quads land over earlier ones. Shapes need no texture and join whichever batch is open.
 * A frame is Begin, any number of draws, then End; Begin fixes the pixel size that converts canvas
 * units, so it has to come first.
 */
#include "frontend/Canvas2D.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "frontend/Shaders.h"

namespace wb {
namespace {

// Shapes are drawn a pixel beyond their edge so the smoothing there has room.
constexpr float kEdgePixels = 1.0f;

// With a buffer bound, OpenGL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

Canvas2D::Canvas2D()
    : program_("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment),
      vertexArray_(GlObject::MakeVertexArray()),
      vertexBuffer_(GlObject::MakeBuffer()) {
    glBindVertexArray(vertexArray_.name());
    // Each glVertexAttribPointer call records the buffer bound at that moment in the vertex array,
    // so both must be bound before the loop below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    struct Attribute {
        GLint components;
        std::size_t offset;
    };
    // An entry's index is its attribute slot, so this order has to agree with the inputs of the
    // vertex shader. A new Vertex field needs an entry here before the shader can read it.
    const Attribute attributes[] = {
        {2, offsetof(Vertex, position)}, {2, offsetof(Vertex, local)},
        {2, offsetof(Vertex, halfSize)}, {4, offsetof(Vertex, color)},
        {4, offsetof(Vertex, shape)},    {3, offsetof(Vertex, texture)},
    };
    for (GLuint slot = 0; slot < std::size(attributes); ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, attributes[slot].components, GL_FLOAT, GL_FALSE, stride,
                              Offset(attributes[slot].offset));
    }
    glBindVertexArray(0);
}

void Canvas2D::Begin(int pixelWidth, int pixelHeight) {
    space_ = CanvasSpace(pixelWidth, pixelHeight);
    vertices_.clear();
    batches_.clear();
    // Reset here and not in End, so the count of the last frame stays readable until the next one
    // begins.
    drawCalls_ = 0;
}

// Opens a batch only when the texture changes: quads with textures 5, 5, 7, 5 make three batches,
// since merging the last with the first would change the drawing order.
void Canvas2D::UseTexture(unsigned texture) {
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, vertices_.size(), 0});
    }
}

void Canvas2D::AddQuad(const Rect& pixels, const Vertex& common, const Rect& uv) {
    // A shape drawn before any textured quad gets a batch with texture 0. Starting at vertex 0 is
    // right because the two lists are cleared together, so no batches means no vertices.
    if (batches_.empty()) batches_.push_back({0, 0, 0});
    const Vec2 center = pixels.center();
    const Vec2 corners[4] = {{pixels.x, pixels.y},
                             {pixels.x + pixels.width, pixels.y},
                             {pixels.x + pixels.width, pixels.y + pixels.height},
                             {pixels.x, pixels.y + pixels.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y},
                         {uv.x + uv.width, uv.y},
                         {uv.x + uv.width, uv.y + uv.height},
                         {uv.x, uv.y + uv.height}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full because
    // there is no index buffer.
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    for (int corner : kTriangles) {
        Vertex vertex = common;
        vertex.position = corners[corner];
        vertex.local = corners[corner] - center;
        // Only z comes from the caller: it is 1 for textured quads and 0 for shapes, and so tells
        // the two apart in a shared batch.
        vertex.texture = Vec3(uvs[corner], common.texture.z);
        vertices_.push_back(vertex);
    }
    batches_.back().count += 6;
}

void Canvas2D::DrawShape(const Rect& bounds, const ShapeStyle& style) {
    const Rect exact = space_.ToPixels(bounds);
    if (exact.width <= 0.0f || exact.height <= 0.0f || style.color.w <= 0.0f) return;
    const float scale = space_.scale();
    const Vec2 half(exact.width * 0.5f, exact.height * 0.5f);
    Vertex common{};
    // The half size is that of the exact shape, while the quad is padded. A 100 x 40 pixel shape
    // has half size (50, 20), but its corners lie at local (51, 21), outside the edge.
    common.halfSize = half;
    common.color = style.color;
    // Packed as corner radius, ring thickness, fill direction and fill amount, lengths in pixels.
    // The radius stops at half the smaller side: 30 units at scale 2 would be 60 pixels, but a 100
    // x 40 shape gets 20.
    common.shape = Vec4(std::clamp(style.cornerRadius * scale, 0.0f, std::min(half.x, half.y)),
                        style.ringThickness * scale, static_cast<float>(style.fill),
                        std::clamp(style.fillAmount, 0.0f, 1.0f));
    const Rect padded{exact.x - kEdgePixels, exact.y - kEdgePixels, exact.width + 2 * kEdgePixels,
                      exact.height + 2 * kEdgePixels};
    AddQuad(padded, common, Rect{});
}

void Canvas2D::FillRect(const Rect& bounds, Vec4 color) {
    DrawShape(bounds, {.color = color});
}

void Canvas2D::FillRoundedRect(const Rect& bounds, float radius, Vec4 color) {
    DrawShape(bounds, {.color = color, .cornerRadius = radius});
}

void Canvas2D::FillCircle(Vec2 center, float radius, Vec4 color) {
    // A square whose corner radius is half its side is a circle.
    DrawShape({center.x - radius, center.y - radius, radius * 2, radius * 2},
              {.color = color, .cornerRadius = radius});
}

void Canvas2D::DrawRing(Vec2 center, float radius, float thickness, Vec4 color) {
    DrawShape({center.x - radius, center.y - radius, radius * 2, radius * 2},
              {.color = color, .cornerRadius = radius, .ringThickness = thickness});
}

void Canvas2D::DrawTexturedPixels(const Rect& pixels, const Rect& uv, unsigned texture,
                                  Vec4 color) {
    if (color.w <= 0.0f) return;
    UseTexture(texture);
    Vertex common{};
    common.color = color;
    common.texture = Vec3(0.0f, 0.0f, 1.0f);
    AddQuad(pixels, common, uv);
}

void Canvas2D::End() {
    if (vertices_.empty()) return;
    glViewport(0, 0, space_.pixelWidth(), space_.pixelHeight());
    // Without a depth test the queue order alone decides what is on top. Depth testing and culling
    // are still off when End returns, so later 3D drawing has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a half-transparent quad over an
    // opaque pixel leaves 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uPixelSize", Vec2(static_cast<float>(space_.pixelWidth()),
                                    static_cast<float>(space_.pixelHeight())));
    program_.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_.name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    vertices_.clear();
    batches_.clear();
}

}  // namespace wb
