#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace wb {

class Engine;

// The objects of one open scene, in scene order (roots in order, each followed by its
// children depth-first), and their components in creation order.
class Scene {
  public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // A new active root object with no components; no callbacks run.
    GameObject& CreateObject(std::string name);

    // Lookups see objects active in the hierarchy (also those whose destruction is
    // pending this frame) and return the first match in scene order.
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // As data references resolve: inactive objects included.
    GameObject* FindByPathIncludingInactive(std::string_view path) const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Every object in scene order; `visit` returns false to skip an object's children.
    void Visit(const std::function<bool(GameObject&)>& visit) const;

    // Components in creation order; destroyed ones are dropped at the end of a frame.
    const std::vector<Component*>& components() const { return components_; }
    // The same, of the types with an OnFrame or an OnGui of their own.
    const std::vector<Component*>& frameComponents() const { return frameComponents_; }
    const std::vector<Component*>& guiComponents() const { return guiComponents_; }
    // Those not started yet, in creation order; the engine drops them as they start.
    std::vector<Component*>& unstartedComponents() { return unstarted_; }

    // Hands over the transforms changed since the last call, each listed once (an entry
    // is null when its object went meanwhile), so a service keeps in step with what
    // moved without visiting what did not. A moved transform stands for its descendants.
    void TakeMovedTransforms(std::vector<Transform*>& into);

  private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    void RegisterComponent(Component& component);
    // Drops components from every list.
    template <class Predicate>
    void ForgetComponents(Predicate dropped);
    void OnParentChanged(GameObject& object, bool wasRoot, bool isRoot);
    void NoteMoved(Transform& transform);
    void ForgetMoved(Transform& transform);
    // Hands a root object and its descendants over to another scene.
    void MoveTo(GameObject& root, Scene& target, bool inFront);
    // Frees objects marked dead (their callbacks have already run).
    void DeleteDeadObjects();

    Engine& engine_;
    std::string name_;
    // Before the objects, which leave it as they go.
    std::vector<Transform*> moved_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> frameComponents_;
    std::vector<Component*> guiComponents_;
    std::vector<Component*> unstarted_;
};

}  // namespace wb
