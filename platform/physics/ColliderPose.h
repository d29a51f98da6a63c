#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace wb {

// Where a collider's object stands in the world. The scale stretches the shape the way an
// object's scale would, within what the shape can be: a sphere takes the largest axis, a
// capsule its radius from max(x, z) and its height from y, a box every axis.
struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.0f};
};

}  // namespace wb
