#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace wb {

// Something that can close a passage at run time, such as a gate in a doorway. The surface
// under its box becomes polygons of their own when the mesh is built, so switching it costs
// nothing more than changing their flags.
struct NavBlocker {
    int32_t id = 0;
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = true;  // a gate usually starts closed
};

}  // namespace wb
