/*
 * Stores a pose relative to the parent and derives world values by walking up the parent chain on
 * each request, with no cache to keep valid. World setters convert to local values and go through
 * the local setters, which end in Touch; that stamps a new version and tells the scene. Parent
 * pointer and child list mirror each other, so they change together in SetParent and
 * DetachFromParent.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace wb {

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    Touch();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    Touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations: under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about z still reports 2 on x.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vec3 position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Quat current = rotation();
    SetRotation(LookRotation(target - position(), worldUp, current));
}

void Transform::Translate(Vec3 offset, Space space) {
    // A Self offset is rotated but not scaled: 1 unit stays 1 world unit under a parent scaled by
    // 2.
    SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = EulerDegrees(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // A parent from below this transform would close a loop, and every walk up the chain would run
    // forever.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read while the old parent is still linked; afterwards these would give the new place.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.scene().OnParentChanged(owner_, wasRoot, parent_ == nullptr);
    if (keepWorld) {
        // Local scale is kept, so the world size can change even though position and rotation do
        // not.
        SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        Touch();
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss below this child goes on to the next sibling, so with two children named "Body"
        // the one holding "Sword" is found.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::Touch() {
    // One counter for every transform: the newest stamp on a parent chain is always
    // newer than anything seen before on it, even across a re-parent.
    static uint64_t stamp = 0;
    version_ = ++stamp;
    owner_.scene().NoteMoved(*this);
}

// With its own stamp 7 and a parent's 9 this gives 9.
uint64_t Transform::version() const {
    return parent_ ? std::max(version_, parent_->version()) : version_;
}

}  // namespace wb
