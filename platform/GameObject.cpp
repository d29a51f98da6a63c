/*
 * Drives the active state of a tree of objects and the callbacks of their components. SetActive
 * and AddComponent both lead to the same sequence: OnCreate once per component, guarded by
 * created_, then DeliverEnable if the component and its whole parent chain are still on. Callbacks
 * may change the object while it is being walked, so the loops use indices, copy child lists and
 * check the state again after each call.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace wb {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Must happen here, while transform_ is still alive: members are destroyed after this body.
    scene_->ForgetMoved(transform_);
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    // The collision world takes layers from the same list as poses.
    scene_->NoteMoved(transform_);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent()) {
        if (!object->active_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = !parent() || parent()->activeInHierarchy();
    active_ = active;
    // Under an inactive parent only the flag is stored; ActivateTree reads it when the parent is
    // switched on later.
    if (!parentActive) return;  // nothing changes in the hierarchy
    if (active) {
        ActivateTree();
    } else {
        DeactivateTree();
    }
}

void GameObject::ActivateTree() {
    // Pre-order; stop at children that stay inactive themselves.
    if (!active_) return;
    // An index survives a callback that adds components and reallocates the vector; components
    // added this way are visited in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // A component may switch its own object off while being created.
        if (!activeInHierarchy()) return;
        Component& component = *components_[i];
        if (!component.created_) {
            // Set before the call, so that an OnCreate which switches its object off and on again
            // does not run a second time.
            component.created_ = true;
            component.OnCreate();
        }
        // OnCreate may have disabled the component or switched off an object above it, so both are
        // checked afresh.
        if (component.enabled_ && activeInHierarchy()) component.DeliverEnable();
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().ActivateTree();
}

void GameObject::DeactivateTree() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->DeliverDisable();
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        // A child that is off itself was already inactive in the hierarchy, so its subtree gets no
        // second round of disabling.
        if (child->gameObject().active_) child->gameObject().DeactivateTree();
    }
}

Component& GameObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.Create();
    // Owner and type are filled in before registration and OnCreate, because a component's
    // GetComponent goes through owner_.
    component->owner_ = this;
    component->type_ = &type;
    Component& added = *component;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(added);
    // While objects are being built, created_ stays false and OnCreate is left to a later
    // ActivateTree.
    if (!scene_->engine().BuildingObjects() && activeInHierarchy()) {
        added.created_ = true;
        added.OnCreate();
        if (added.enabled_ && activeInHierarchy()) added.DeliverEnable();
    }
    return added;
}

Component* GameObject::FindComponent(const ComponentType& type) const {
    for (const auto& component : components_) {
        if (&component->type() == &type) return component.get();
    }
    return nullptr;
}

Component* GameObject::FindComponent(const std::type_info& type) const {
    for (const auto& component : components_) {
        // Matches the exact dynamic type, so asking for a base class does not find a derived
        // component. The static_cast in GetComponent<T> relies on this.
        if (typeid(*component) == type) return component.get();
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view operation, std::optional<bool> argument) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (const OperationDescriptor* op = component.type().FindOperation(operation)) {
            // A missing argument arrives as false; the operation cannot tell it from an explicit
            // false.
            op->call(component, argument.value_or(false));
        }
    }
}

}  // namespace wb
