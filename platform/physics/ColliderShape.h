#pragma once

#include <glm/vec3.hpp>

namespace wb {

enum class ColliderShapeKind { Sphere, Capsule, Box };

// A collider's shape in its object's local space, before the pose's scale.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Sphere;
    float radius = 0.5f;          // sphere and capsule
    float height = 2.0f;          // capsule, end to end along local Y; below 2 * radius
                                  // the capsule is a sphere
    glm::vec3 halfExtents{0.5f};  // box
    glm::vec3 centre{0.0f};       // where the shape sits in local space

    static ColliderShape Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
        return {ColliderShapeKind::Sphere, radius, 0.0f, glm::vec3(0.0f), centre};
    }
    static ColliderShape Capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f)) {
        return {ColliderShapeKind::Capsule, radius, height, glm::vec3(0.0f), centre};
    }
    static ColliderShape Box(glm::vec3 halfExtents, glm::vec3 centre = glm::vec3(0.0f)) {
        return {ColliderShapeKind::Box, 0.0f, 0.0f, halfExtents, centre};
    }
};

}  // namespace wb
