#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace wb {

// The corners of a path from its start point to its end point, both included; no corners
// means no path was found (the start or the target is not near the mesh).
struct NavPath {
    std::vector<glm::vec3> corners;
    // The target cannot be reached: the path ends at the nearest point that can.
    bool partial = false;

    bool Empty() const { return corners.empty(); }
    float Length() const;
};

}  // namespace wb
