/*
 * Turns enabling and destruction into callbacks and passes timed work to the engine's scheduler.
 * Each Deliver method sets its flag before it runs the callback, so a callback that leads back
 * here finds the step already done. Engine, transform and game time are reached through the owner,
 * so a component must be attached before these are used.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace wb {

Component::~Component() {
    // A component that was never attached has no owner, and engine() would follow a null pointer.
    if (owner_) engine().scheduler().ForgetOwner(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag changes while the object is inactive or the component is not yet created.
    if (!created_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        DeliverEnable();
    } else {
        DeliverDisable();
    }
}

void Component::DeliverEnable() {
    if (enableDelivered_ || destroyDelivered_) return;
    enableDelivered_ = true;
    OnEnable();
}

void Component::DeliverDisable() {
    if (!enableDelivered_) return;
    enableDelivered_ = false;
    OnDisable();
}

void Component::DeliverDestroy() {
    if (destroyDelivered_) return;
    destroyDelivered_ = true;
    OnDestroy();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy();
}

void Component::Invoke(std::string_view operation, float seconds) {
    const OperationDescriptor* op = type_->FindOperation(operation);
    if (!op) {
        engine().console().Error(type_->name() + " has no operation \"" + std::string(operation) +
                                 "\" to call later");
        return;
    }
    engine().scheduler().Invoke(*this, *op, engine().time().time(), seconds);
}

void Component::StartRoutine(Routine routine) {
    engine().scheduler().StartRoutine(*this, std::move(routine), engine().time().time());
}

}  // namespace wb
