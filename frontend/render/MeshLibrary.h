#pragma once

#include <array>
#include <cstddef>

#include "frontend/render/GlObject.h"
#include "frontend/render/Shape.h"
#include "frontend/render/ShapeGeometry.h"

namespace wb {

// Every shape's unit solid on the GPU at each level of detail, made once, drawn instanced:
// one draw call shows any number of meshes of one shape, reading their MeshInstance records
// from a buffer.
// Needs a current OpenGL context for its whole life.
class MeshLibrary {
  public:
    MeshLibrary();

    // Draws `count` instances whose records start at record `first` of `instanceBuffer`.
    void Draw(Shape shape, int detail, unsigned instanceBuffer, std::size_t first,
              std::size_t count) const;

  private:
    struct Part {
        GlObject vertexArray;
        GlObject vertices;
        GlObject indices;
        int indexCount = 0;
    };

    std::array<std::array<Part, ShapeGeometry::kDetailLevels>, kShapeCount> parts_;
};

}  // namespace wb
