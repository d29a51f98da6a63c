#pragma once

#include <cstddef>

namespace wb {

// Tells the bound vertex array how to read ShapeVertex records, for the screen's canvas (a
// 2D position) and for widgets in the world (a 3D position beside each record).
class ShapeVertexLayout {
  public:
    // `positionComponents` floats at `positionOffset`; the ShapeVertex at `shapeOffset` gives
    // everything else. Attribute slots: 0 position, then local, half size, colour, shape,
    // texture.
    static void Describe(int positionComponents, std::size_t stride, std::size_t positionOffset,
                         std::size_t shapeOffset);
};

}  // namespace wb
