/*
 * Mirrors the scene's colliders into a CollisionWorld and maps the ids in its answers back to
 * Collider objects through colliders_. Each collider remembers the transform version and layer
 * last sent, so an unchanged one costs two comparisons. SyncMoved runs ahead of the step and the
 * sphere query, and Physics then passes the step's contact events to the trigger's components.
 * Solid, non-static capsules are also listed in bodyCandidates_, from which CharacterBodies picks
 * those switched on.
 */
#include "platform/world/PhysicsSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/world/Collider.h"

namespace wb {
namespace {

// A shape that is neither "sphere" nor "capsule" becomes a box. Boxes take half extents, so a size
// of (2, 3, 0.5) is passed as (1, 1.5, 0.25).
ColliderShape ShapeOf(const Collider& collider) {
    if (collider.shape == "sphere") return ColliderShape::Sphere(collider.radius, collider.center);
    if (collider.shape == "capsule") {
        return ColliderShape::Capsule(collider.radius, collider.height, collider.center);
    }
    return ColliderShape::Box(collider.size * 0.5f, collider.center);
}

ColliderPose PoseOf(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine),
      world_([&engine](const std::string& warning) { engine.console().Warn(warning); }) {}

void PhysicsSystem::Register(Collider& collider) {
    // Re-registering (a changed trigger flag) replaces the old entry without an Exit.
    const bool enabled = collider.isActiveAndEnabled();
    Unregister(collider);
    const Transform& transform = collider.transform();
    collider.id_ = world_.Add(ShapeOf(collider), PoseOf(transform), collider.gameObject().layer(),
                              collider.isTrigger, collider.isStatic);
    collider.syncedVersion_ = transform.version();
    collider.syncedLayer_ = collider.gameObject().layer();
    // Without an id the collider gets no map entry or body slot, and Unregister and SetEnabled
    // return early for it.
    if (collider.id_ == kNoCollider) return;
    world_.SetEnabled(collider.id_, enabled);
    colliders_[collider.id_] = Ref<Collider>(collider);
    // Ids only grow, so the candidates stay in id order.
    if (collider.shape == "capsule" && !collider.isTrigger && !collider.isStatic) {
        bodyCandidates_.push_back(&collider);
        // The slot is the index plus one, leaving 0 to mean "not listed": the first candidate sits
        // at index 0 with slot 1.
        collider.bodySlot_ = bodyCandidates_.size();
    }
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.id_ == kNoCollider) return;
    world_.Remove(collider.id_);
    colliders_.erase(collider.id_);
    collider.id_ = kNoCollider;
    if (collider.bodySlot_ != 0) {
        // Emptied rather than erased, so the slots held by later candidates still point at the
        // right places.
        bodyCandidates_[collider.bodySlot_ - 1] = nullptr;
        collider.bodySlot_ = 0;
        ++bodyHoles_;
    }
}

void PhysicsSystem::SetEnabled(Collider& collider, bool enabled) {
    if (collider.id_ == kNoCollider) return;
    // Catches up first, so the collider does not come back at the pose last sent.
    if (enabled) Sync(collider);
    world_.SetEnabled(collider.id_, enabled);
}

// Callers check for a valid id first. The layer is compared ahead of the version's early return,
// so a change of layer alone still gets through.
void PhysicsSystem::Sync(Collider& collider) {
    const int layer = collider.gameObject().layer();
    if (layer != collider.syncedLayer_) {
        collider.syncedLayer_ = layer;
        world_.SetLayer(collider.id_, layer);
    }
    const Transform& transform = collider.transform();
    const uint64_t version = transform.version();
    if (version == collider.syncedVersion_) return;
    collider.syncedVersion_ = version;
    world_.SetPose(collider.id_, PoseOf(transform));
}

void PhysicsSystem::SyncMoved() {
    engine_.scene().TakeMovedTransforms(moved_);
    for (Transform* transform : moved_) {
        if (transform) SyncTree(transform->gameObject());
    }
    moved_.clear();
}

// Recurses into the children because a parent's move changes their world poses too. Static
// colliders are passed over here.
void PhysicsSystem::SyncTree(GameObject& object) {
    for (const auto& component : object.components()) {
        // The exact type match is what makes the static_cast below valid.
        if (typeid(*component) != typeid(Collider)) continue;
        auto& collider = static_cast<Collider&>(*component);
        if (collider.id_ != kNoCollider && !collider.isStatic) Sync(collider);
    }
    for (Transform* child : object.transform().children()) SyncTree(child->gameObject());
}

std::vector<OverlapResult> PhysicsSystem::OverlapSphere(Vec3 center, float radius,
                                                        LayerMask layers) {
    SyncMoved();
    std::vector<OverlapResult> results;
    for (const OverlapHit& hit : world_.OverlapSphere(center, radius, layers.bits)) {
        auto found = colliders_.find(hit.id);
        if (found != colliders_.end() && found->second) {
            results.push_back({found->second.get(), hit.isTrigger});
        }
    }
    return results;
}

LayerMask PhysicsSystem::Layers(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        if (auto index = engine_.assets().LayerIndex(name)) {
            // Layer index 3, for example, sets bit value 8.
            mask.bits |= 1u << *index;
        } else {
            engine_.console().Error("no layer \"" + std::string(name) + "\" in data/layers.json");
        }
    }
    return mask;
}

Bounds PhysicsSystem::BoundsOf(Collider& collider) {
    // Asked by a component created before the collider (listed before it on the object).
    if (collider.id_ == kNoCollider) Register(collider);
    if (collider.id_ == kNoCollider) return {};
    Sync(collider);
    return world_.WorldBounds(collider.id_);
}

// Builds the geometry afresh from the collider's fields, so it needs no id.
Bounds PhysicsSystem::BoundsNow(const Collider& collider) {
    const ColliderPose pose = PoseOf(collider.transform());
    return ColliderGeometry(ShapeOf(collider), pose.scale).WorldBounds(pose);
}

void PhysicsSystem::Physics() {
    SyncMoved();
    world_.Step(events_);
    for (const TriggerEvent& event : events_) {
        auto trigger = colliders_.find(event.trigger);
        auto other = colliders_.find(event.other);
        if (trigger == colliders_.end() || other == colliders_.end()) continue;
        // Earlier callbacks may have destroyed either side this very step.
        Ref<Collider> triggerRef = trigger->second;
        // Both refs are copies, because a callback that unregisters a collider erases its map
        // entry and invalidates the iterator.
        Ref<Collider> otherRef = other->second;
        if (!triggerRef || !otherRef) continue;
        GameObject& owner = triggerRef->gameObject();
        // The size is read again on each pass, since a callback may change the component list.
        for (std::size_t i = 0; i < owner.components().size(); ++i) {
            Component& component = *owner.components()[i];
            if (!component.isActiveAndEnabled() || !otherRef) continue;
            if (event.kind == TriggerEventKind::Enter) {
                component.OnTriggerEnter(*otherRef);
            } else {
                component.OnTriggerExit(*otherRef);
            }
        }
    }
}

const std::vector<Collider*>& PhysicsSystem::CharacterBodies() {
    if (bodyHoles_ != 0) {
        // Erasing keeps the id order but shifts places, so slots are renumbered: with [A, null,
        // C], C goes from slot 3 to 2.
        std::erase(bodyCandidates_, nullptr);
        for (std::size_t i = 0; i < bodyCandidates_.size(); ++i)
            bodyCandidates_[i]->bodySlot_ = i + 1;
        bodyHoles_ = 0;
    }
    bodies_.clear();
    for (Collider* collider : bodyCandidates_) {
        // Candidates stay listed while switched off, so their state is tested on each call.
        if (!collider->isTrigger && collider->isActiveAndEnabled()) bodies_.push_back(collider);
    }
    return bodies_;
}

}  // namespace wb
