/*
 * Keeps one scene's objects, finds them by path or tag, and keeps the scene's lists in step as
 * objects are created, re-parented, handed to another scene or freed. `objects_` is the owner; the
 * roots, the component lists and the moved list hold plain pointers, so whatever removes an object
 * takes it out of those lists too. Lookups walk the tree down from `roots_`.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace wb {
namespace {

// Matches one path segment per call and recurses with the rest: "Hall/Door" looks for "Hall" here
// and for "Door" among its children. If that "Hall" has no such child, the loop goes on to the
// next sibling named "Hall". `usable` is asked about each match on the way down, so one refusal
// closes that branch.
template <class Match>
GameObject* FindPathIn(const std::vector<GameObject*>& level, std::string_view path,
                       Match&& usable) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* object : level) {
        if (object->name() != head || !usable(*object)) continue;
        if (slash == std::string_view::npos) return object;
        std::vector<GameObject*> children;
        for (Transform* child : object->transform().children())
            children.push_back(&child->gameObject());
        if (GameObject* found = FindPathIn(children, path.substr(slash + 1), usable)) return found;
    }
    return nullptr;
}

bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    // A false from the visitor skips this object's children only; the walk goes on with its
    // siblings.
    if (!visit(object)) return true;
    // Copy: a visitor may re-parent.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) VisitTree(child->gameObject(), visit);
    return true;
}

// The first active object in scene order, under active parents, with the tag. It changes
// nothing, so it walks the live lists and stops at the first match: every enemy of a crowd
// looks for the hero as it is made, near the top of the scene.
GameObject* FirstWithTag(GameObject& object, std::string_view tag) {
    if (!object.activeSelf()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    for (Transform* child : object.transform().children()) {
        if (GameObject* found = FirstWithTag(child->gameObject(), tag)) return found;
    }
    return nullptr;
}

}  // namespace

Scene::~Scene() {
    // Components first while every object still exists, then the objects.
    for (auto& object : objects_) object->components_.clear();
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    roots_.push_back(objects_.back().get());
    return *objects_.back();
}

GameObject* Scene::FindByPath(std::string_view path) const {
    // Active in the hierarchy: every object on the way down is active.
    return FindPathIn(roots_, path, [](const GameObject& o) { return o.activeSelf(); });
}

GameObject* Scene::FindByPathIncludingInactive(std::string_view path) const {
    return FindPathIn(roots_, path, [](const GameObject&) { return true; });
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* root : roots_) {
        if (GameObject* found = FirstWithTag(*root, tag)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    Visit([&](GameObject& object) {
        if (!object.activeSelf()) return false;
        if (object.CompareTag(tag)) found.push_back(&object);
        return true;
    });
    return found;
}

void Scene::Visit(const std::function<bool(GameObject&)>& visit) const {
    // A visitor that re-parents changes `roots_`, so walk a copy. The copied pointers must stay
    // good: a visitor may not free objects.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) VisitTree(*root, visit);
}

void Scene::RegisterComponent(Component& component) {
    components_.push_back(&component);
    if (component.type().runsFrame()) frameComponents_.push_back(&component);
    if (component.type().runsGui()) guiComponents_.push_back(&component);
    // A component handed over by `MoveTo` may have started in its old scene and must not be listed
    // for a second start.
    if (!component.started()) unstarted_.push_back(&component);
}

// Asks the predicate about four lists, so its answer for a component must not change between
// calls. What remains keeps its order.
template <class Predicate>
void Scene::ForgetComponents(Predicate dropped) {
    std::erase_if(components_, dropped);
    std::erase_if(frameComponents_, dropped);
    std::erase_if(guiComponents_, dropped);
    std::erase_if(unstarted_, dropped);
}

void Scene::OnParentChanged(GameObject& object, bool wasRoot, bool isRoot) {
    // A new child is made a root and parented at once: look from the back.
    if (wasRoot && !isRoot) {
        auto found = std::find(roots_.rbegin(), roots_.rend(), &object);
        // A reverse iterator's base lies one place further on, so step once first: with roots A,
        // B, C and `found` at C, `found.base()` is the end and `std::next(found).base()` is C.
        if (found != roots_.rend()) roots_.erase(std::next(found).base());
    }
    if (!wasRoot && isRoot) roots_.push_back(&object);
}

void Scene::NoteMoved(Transform& transform) {
    if (transform.movedSlot_ != 0) return;
    moved_.push_back(&transform);
    // The slot is the index in `moved_` plus one, which leaves 0 to mean "not listed": the first
    // transform noted sits at index 0 and gets slot 1.
    transform.movedSlot_ = moved_.size();
}

void Scene::ForgetMoved(Transform& transform) {
    if (transform.movedSlot_ == 0) return;
    // Blank the entry instead of erasing it: erasing would shift the later entries and make their
    // slots wrong.
    moved_[transform.movedSlot_ - 1] = nullptr;
    transform.movedSlot_ = 0;
}

void Scene::TakeMovedTransforms(std::vector<Transform*>& into) {
    into.clear();
    into.swap(moved_);
    // Without this reset, `NoteMoved` would take these transforms for listed and miss their next
    // move.
    for (Transform* transform : into) {
        if (transform) transform->movedSlot_ = 0;
    }
}

void Scene::MoveTo(GameObject& root, Scene& target, bool inFront) {
    std::vector<GameObject*> moved;
    root.VisitDepthFirst([&](GameObject& o) { moved.push_back(&o); });
    for (GameObject* object : moved) {
        auto owned = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const auto& p) { return p.get() == object; });
        target.objects_.push_back(std::move(*owned));
        objects_.erase(owned);
        // Read this before `ForgetMoved` sets the slot to 0. The slot is an index into this
        // scene's list, so it is given up before the object changes scene and a new one is taken
        // in the target's list.
        const bool wasMoved = object->transform().movedSlot_ != 0;
        ForgetMoved(object->transform());
        object->scene_ = &target;
        if (wasMoved) target.NoteMoved(object->transform());
        for (const auto& component : object->components_) {
            Component* moving = component.get();
            ForgetComponents([moving](const Component* c) { return c == moving; });
            target.RegisterComponent(*moving);
        }
    }
    std::erase(roots_, &root);
    auto& targetRoots = target.roots_;
    targetRoots.insert(inFront ? targetRoots.begin() : targetRoots.end(), &root);
}

void Scene::DeleteDeadObjects() {
    // Destruction always takes whole subtrees, so a dead object's parent is either dead
    // too or a survivor it must be unhooked from.
    ForgetComponents([](const Component* c) { return c->gameObject().destroyPending(); });
    std::erase_if(roots_, [](const GameObject* o) { return o->destroyPending(); });
    // Holds the dead together until the end, so the parent checks and the component destructors
    // below still find every dead object in place.
    std::vector<std::unique_ptr<GameObject>> dead;
    std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
        if (!o->destroyPending()) return false;
        dead.push_back(std::move(o));
        return true;
    });
    for (auto& object : dead) {
        const Transform* parent = object->transform().parent();
        if (parent && !parent->gameObject().destroyPending())
            object->transform().DetachFromParent();
    }
    for (auto& object : dead) object->components_.clear();
    dead.clear();
}

}  // namespace wb
