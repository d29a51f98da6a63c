#pragma once

#include <cstdint>
#include <vector>

#include "frontend/render/Shape.h"
#include "platform/Math.h"

namespace wb {

// A unit solid: it fills the box from -0.5 to 0.5 on every axis (a plane lies at y = 0
// facing +Y), so a Mesh's size scales it to its full extents. The facets are lit flat from
// the surface itself, so vertices are shared and carry no normal. Triangles wind so that
// (b - a) × (c - a) points out of the solid.
struct ShapeGeometry {
    struct Vertex {
        Vec3 position;
        // Capsules only: +1 for the upper half, -1 for the lower one. The vertex shader
        // slides the halves apart so the caps stay round whatever the capsule's height.
        float capsuleHalf = 0.0f;
    };

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // How finely round shapes are cut: 0 as the game's look has them, each level after it
    // coarser, for meshes too small on screen to tell their facets apart. Boxes and planes
    // are the same at every level.
    static constexpr int kDetailLevels = 3;
    static ShapeGeometry Make(Shape shape, int detail = 0);
};

}  // namespace wb
