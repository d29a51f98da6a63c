#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderPose.h"
#include "platform/physics/ColliderShape.h"

class btCollisionShape;

namespace wb {

// A collider's shape with its pose's scale applied: the sizes Bullet is given, and the
// exact world bounds (Bullet's own boxes carry margins and loose capsule ends).
class ColliderGeometry {
  public:
    ColliderGeometry(const ColliderShape& shape, glm::vec3 scale);

    ColliderShapeKind kind() const { return kind_; }
    float radius() const { return radius_; }
    // From the capsule's middle to the centre of either end cap.
    float capHalfDistance() const { return capHalfDistance_; }
    glm::vec3 halfExtents() const { return halfExtents_; }

    // The shape's centre in the world, where the Bullet object is placed.
    glm::vec3 WorldCentre(const ColliderPose& pose) const;
    Bounds WorldBounds(const ColliderPose& pose) const;

    // Exact at the surface: boxes get no margin, spheres and capsules keep their radius.
    std::unique_ptr<btCollisionShape> MakeBulletShape() const;

  private:
    ColliderShapeKind kind_;
    float radius_ = 0.0f;
    float capHalfDistance_ = 0.0f;
    glm::vec3 halfExtents_{0.0f};
    glm::vec3 centre_{0.0f};
};

}  // namespace wb
