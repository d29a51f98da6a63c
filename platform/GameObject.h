#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace wb {

class Engine;
class Scene;

// A named thing in a scene: a transform, a tag, a layer, an active flag and an
// ordered list of components. Owned by its scene.
class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Switches the object; components of every object that becomes active (or
    // inactive) in the hierarchy get OnEnable (or OnDisable), and a first
    // activation runs their OnCreate.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    bool destroyPending() const { return destroyPending_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& AddComponent(const ComponentType& type);
    template <class T>
    T& AddComponent();
    template <class T>
    T* GetComponent() const;
    // This object first, then its descendants depth-first in child order, inactive
    // ones included.
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;

    Component* FindComponent(const ComponentType& type) const;

    // Calls the named operation on every component of this object that has one.
    void SendMessage(std::string_view operation, std::optional<bool> argument = std::nullopt);

  private:
    friend class Engine;
    friend class Scene;

    Component* FindComponent(const std::type_info& type) const;
    // This object, then its descendants depth-first in child order.
    template <class Visit>
    void VisitDepthFirst(Visit&& visit);
    template <class Visit>
    void VisitDepthFirst(Visit&& visit) const;
    // Callbacks for the subtree that just became active / inactive in the hierarchy.
    void ActivateTree();
    void DeactivateTree();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyPending_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class Visit>
void GameObject::VisitDepthFirst(Visit&& visit) {
    visit(*this);
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().VisitDepthFirst(visit);
}

template <class Visit>
void GameObject::VisitDepthFirst(Visit&& visit) const {
    visit(*this);
    for (const Transform* child : transform_.children()) {
        static_cast<const GameObject&>(child->gameObject()).VisitDepthFirst(visit);
    }
}

template <class T>
T& GameObject::AddComponent() {
    return static_cast<T&>(AddComponent(ComponentTypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    return static_cast<T*>(FindComponent(typeid(T)));
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    T* found = nullptr;
    VisitDepthFirst([&](const GameObject& object) {
        if (!found) found = object.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> found;
    VisitDepthFirst([&](const GameObject& object) {
        for (const auto& component : object.components_) {
            const Component& each = *component;
            if (typeid(each) == typeid(T)) found.push_back(static_cast<T*>(component.get()));
        }
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace wb
