#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a game object, local to its parent; world values
// are derived on request. Rotations are quaternions.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(Vec3 position, const Quat& rotation);

    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Turns the forward axis toward a point; a point at the object's own position
    // leaves the rotation unchanged.
    void LookAt(Vec3 target, Vec3 worldUp = kUp);
    void Translate(Vec3 offset, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

    Mat4 localToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents; with keepWorld the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorld = true);
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a relative path of names ("Body/Sword"), inactive ones included.
    Transform* Find(std::string_view path) const;

    // Grows with every change of this transform or an ancestor's, so services can sync.
    uint64_t version() const;

  private:
    friend class Scene;

    void Touch();
    // Unhooks from the parent without telling the scene (the object is being freed).
    void DetachFromParent();

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    std::size_t movedSlot_ = 0;  // 1 + its place in the scene's list of moved transforms
};

}  // namespace wb
