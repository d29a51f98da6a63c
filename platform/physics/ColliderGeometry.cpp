/*
 * Applies a pose's scale to a collider shape once, in the constructor, and answers from the stored
 * sizes. Position and rotation come with each call, so moving or turning a collider needs no new
 * object, but a new scale does.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace wb {

ColliderGeometry::ColliderGeometry(const ColliderShape& shape, glm::vec3 scale)
    : kind_(shape.kind), centre_(shape.centre * scale) {
    // Sizes ignore the sign of the scale, while centre_ keeps it, so mirroring moves an offset
    // shape to the other side.
    const glm::vec3 size = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShapeKind::Sphere:
            radius_ = shape.radius * std::max({size.x, size.y, size.z});
            break;
        case ColliderShapeKind::Capsule: {
            radius_ = shape.radius * std::max(size.x, size.z);
            const float height = shape.height * size.y;
            // Radius 0.5 and height 2 give 0.5. Stretched threefold in x the radius is 1.5 and the
            // difference negative, so the clamp leaves a sphere.
            capHalfDistance_ = std::max(0.0f, height * 0.5f - radius_);
            break;
        }
        case ColliderShapeKind::Box:
            halfExtents_ = shape.halfExtents * size;
            break;
    }
}

glm::vec3 ColliderGeometry::WorldCentre(const ColliderPose& pose) const {
    return pose.position + pose.rotation * centre_;
}

Bounds ColliderGeometry::WorldBounds(const ColliderPose& pose) const {
    const glm::vec3 centre = WorldCentre(pose);
    glm::vec3 extent(radius_);
    if (kind_ == ColliderShapeKind::Capsule) {
        // The cap centres sit at plus and minus this rotated offset; the radius surrounds both.
        extent += glm::abs(pose.rotation * glm::vec3(0.0f, capHalfDistance_, 0.0f));
    } else if (kind_ == ColliderShapeKind::Box) {
        // Each world axis gathers the box's half extents through the absolute rotation.
        const glm::mat3 rotation = glm::mat3_cast(pose.rotation);
        // Half extents (1, 2, 3) turned 90 degrees about Y give (3, 2, 1).
        extent = glm::vec3(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            extent += glm::abs(glm::column(rotation, axis)) * halfExtents_[axis];
        }
    }
    return {centre - extent, centre + extent};
}

std::unique_ptr<btCollisionShape> ColliderGeometry::MakeBulletShape() const {
    switch (kind_) {
        case ColliderShapeKind::Capsule:
            // Bullet's capsule height is the distance between the cap centres, not end to end.
            return std::make_unique<btCapsuleShape>(radius_, 2.0f * capHalfDistance_);
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(
                btVector3(halfExtents_.x, halfExtents_.y, halfExtents_.z));
            box->setMargin(0.0f);
            return box;
        }
        case ColliderShapeKind::Sphere:
            break;
    }
    return std::make_unique<btSphereShape>(radius_);
}

}  // namespace wb
