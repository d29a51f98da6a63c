#pragma once

#include <string_view>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace wb {

class Collider;
class ComponentType;
class Engine;
class GameObject;
class Transform;

// Base of every behaviour attached to a game object. The engine calls the
// callbacks; see the frame order in Engine::Tick.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // A component on the same object (exact type, first in list order). Defined with
    // GameObject.
    template <class T>
    T* GetComponent() const;

    // Calls one of this component's named operations after `seconds` of game time,
    // unless the component is gone by then.
    void Invoke(std::string_view operation, float seconds);
    // Runs a timed routine owned by this component: it runs at once up to its first
    // wait, and ends only with the component.
    void StartRoutine(Routine routine);

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnClick() {}
    virtual void OnPress(bool) {}
    virtual void OnGui() {}

  private:
    friend class GameObject;
    friend class Engine;

    // OnEnable and OnDisable alternate, and OnDestroy comes once, however many paths
    // (an activation inside another's OnCreate, a child destroyed with its parent)
    // reach the same component.
    void DeliverEnable();
    void DeliverDisable();
    void DeliverDestroy();

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable came last, not OnDisable
    bool destroyDelivered_ = false;
};

}  // namespace wb
