/*
 * Uploads each shape at each detail level once, in the constructor, into a vertex array with its
 * own vertex and index buffers. The vertex array remembers the per-vertex pointers and the index
 * buffer, while the per-instance slots are only enabled there. Draw points those slots at the
 * caller's buffer before each draw call, and leaves the vertex array bound.
 */
#include "frontend/render/MeshLibrary.h"

#include <cstdint>

#include "frontend/render/Gl.h"
#include "frontend/render/RenderList.h"

namespace wb {
namespace {

// Attribute slots, as the mesh vertex shader names them.
constexpr GLuint kPosition = 0;
constexpr GLuint kCapsuleHalf = 1;
constexpr GLuint kModel = 2;  // four columns: 2..5
// A matrix attribute takes one slot per column, so the next free slot is 2 + 4 = 6.
constexpr GLuint kSizeAndEmissive = 6;
constexpr GLuint kColor = 7;

// With a buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset into that
// buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Needs the target vertex array and the instance buffer bound first, since the pointers are
// recorded from both.
void PointInstanceAttributes(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, model) + column * sizeof(Vec4)));
    }
    glVertexAttribPointer(kSizeAndEmissive, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, sizeAndEmissive)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, color)));
}

}  // namespace

MeshLibrary::MeshLibrary() {
    // One counter walks both indices: with three detail levels, i = 7 is shape 2, detail 1.
    for (int i = 0; i < kShapeCount * ShapeGeometry::kDetailLevels; ++i) {
        const int shape = i / ShapeGeometry::kDetailLevels;
        const int detail = i % ShapeGeometry::kDetailLevels;
        const ShapeGeometry geometry = ShapeGeometry::Make(static_cast<Shape>(shape), detail);
        Part& part = parts_[shape][detail];
        part.vertexArray = GlObject::MakeVertexArray();
        part.vertices = GlObject::MakeBuffer();
        part.indices = GlObject::MakeBuffer();
        part.indexCount = static_cast<int>(geometry.indices.size());

        glBindVertexArray(part.vertexArray.name());
        glBindBuffer(GL_ARRAY_BUFFER, part.vertices.name());
        glBufferData(
            GL_ARRAY_BUFFER,
            static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(ShapeGeometry::Vertex)),
            geometry.vertices.data(), GL_STATIC_DRAW);
        // The vertex array records this binding, so it must be bound already; Draw relies on that
        // and binds no indices itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indices.name());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint16_t)),
                     geometry.indices.data(), GL_STATIC_DRAW);

        const auto stride = static_cast<GLsizei>(sizeof(ShapeGeometry::Vertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(ShapeGeometry::Vertex, position)));
        glEnableVertexAttribArray(kCapsuleHalf);
        glVertexAttribPointer(kCapsuleHalf, 1, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(ShapeGeometry::Vertex, capsuleHalf)));
        for (GLuint slot = kModel; slot <= kColor; ++slot) {
            glEnableVertexAttribArray(slot);
            // Divisor 1 steps the slot once per instance instead of once per vertex.
            glVertexAttribDivisor(slot, 1);
        }
    }
    // Keeps later index buffer bindings from altering the last part's vertex array.
    glBindVertexArray(0);
}

void MeshLibrary::Draw(Shape shape, int detail, unsigned instanceBuffer, std::size_t first,
                       std::size_t count) const {
    if (count == 0) return;
    // `detail` is used unchecked, so it must lie in 0..kDetailLevels - 1.
    const Part& part = parts_[ShapeIndex(shape)][detail];
    glBindVertexArray(part.vertexArray.name());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no base instance: point the per-instance attributes at the first record.
    PointInstanceAttributes(first);
    // The index type must match the uint16_t data uploaded above; null means the start of the
    // index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace wb
