/*
 * Binds six float attributes, slots 0 to 5, to byte offsets inside an interleaved vertex record.
 * The calls act on the currently bound vertex array and GL_ARRAY_BUFFER buffer, so both must be
 * bound first.
 */
#include "frontend/render/ShapeVertexLayout.h"

#include <iterator>

#include "frontend/render/Gl.h"
#include "frontend/render/ShapeBatch.h"

namespace wb {
namespace {

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

void ShapeVertexLayout::Describe(int positionComponents, std::size_t stride,
                                 std::size_t positionOffset, std::size_t shapeOffset) {
    struct Attribute {
        GLint components;
        std::size_t offset;
    };
    // A row's index is its attribute slot, so the order here has to match the locations the vertex
    // shader reads.
    const Attribute attributes[] = {
        {positionComponents, positionOffset},
        {2, shapeOffset + offsetof(ShapeVertex, local)},
        {2, shapeOffset + offsetof(ShapeVertex, halfSize)},
        {4, shapeOffset + offsetof(ShapeVertex, color)},
        {4, shapeOffset + offsetof(ShapeVertex, shape)},
        {3, shapeOffset + offsetof(ShapeVertex, texture)},
    };
    for (GLuint slot = 0; slot < std::size(attributes); ++slot) {
        glEnableVertexAttribArray(slot);
        // GL_FALSE hands the floats over unscaled.
        glVertexAttribPointer(slot, attributes[slot].components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(stride), Offset(attributes[slot].offset));
    }
}

}  // namespace wb
