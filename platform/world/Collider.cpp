/*
 * Reports a collider's creation, switching and destruction to the physics system, which does the
 * bookkeeping and computes its bounds.
 */
#include "platform/world/Collider.h"

#include "platform/world/PhysicsSystem.h"

namespace wb {

void Collider::OnCreate() {
    engine().system<PhysicsSystem>().Register(*this);
}

void Collider::OnEnable() {
    engine().system<PhysicsSystem>().SetEnabled(*this, true);
}

void Collider::OnDisable() {
    engine().system<PhysicsSystem>().SetEnabled(*this, false);
}

Collider::~Collider() {
    // Without an id there is no registration to undo; the navigation system's default-valued
    // collider, made outside any object, leaves here.
    if (id_ == kNoCollider) return;
    if (PhysicsSystem* physics = engine().findSystem<PhysicsSystem>()) physics->Unregister(*this);
}

Bounds Collider::bounds() {
    return engine().system<PhysicsSystem>().BoundsOf(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    // The flag is written first, so this repeated registration finds the new value.
    if (PhysicsSystem* physics = engine().findSystem<PhysicsSystem>()) physics->Register(*this);
}

}  // namespace wb

using wb::Collider;

WB_COMPONENT(Collider) {
    type.Choice("shape", &Collider::shape, {"sphere", "capsule", "box"})
        .Field("center", &Collider::center)
        .Field("radius", &Collider::radius)
        .Field("height", &Collider::height)
        .Field("size", &Collider::size)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("isStatic", &Collider::isStatic);
}
