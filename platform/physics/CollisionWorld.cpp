#include "platform/physics/CollisionWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iostream>
#include <sstream>

#include <btBulletCollisionCommon.h>

#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/TouchingPairDispatcher.h"

namespace wb {

struct CollisionWorld::Collider {
    Collider(ColliderId colliderId, const ColliderShape& localShape, const ColliderPose& worldPose)
        : id(colliderId),
          shape(localShape),
          pose(worldPose),
          geometry(localShape, worldPose.scale) {}

    ColliderId id;
    ColliderShape shape;
    ColliderPose pose;
    ColliderGeometry geometry;
    int layer = 0;
    bool isTrigger = false;
    bool isStatic = false;
    bool enabled = true;
    bool moved = false;
    std::size_t movedSlot = 0;    // 1 + its place among its layer's moved ones, while there
    std::size_t layerSlot = 0;    // its place in the members of its layer
    std::size_t triggerSlot = 0;  // its place among the triggers, if it is one
    // The object refers to the shape, so it is declared after it and destroyed before it.
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;
};

namespace {

const char* ShapeName(ColliderShapeKind kind) {
    switch (kind) {
        case ColliderShapeKind::Sphere:
            return "sphere";
        case ColliderShapeKind::Capsule:
            return "capsule";
        case ColliderShapeKind::Box:
            return "box";
    }
    return "unknown shape";
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsSize(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

bool IsSize(glm::vec3 value) {
    return IsSize(value.x) && IsSize(value.y) && IsSize(value.z);
}

std::string Describe(glm::vec3 v) {
    std::ostringstream text;
    text << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return text.str();
}

// Empty when the shape is usable, otherwise what is wrong with it.
std::string ShapeProblem(const ColliderShape& shape) {
    std::ostringstream problem;
    const char* name = ShapeName(shape.kind);
    if (!IsFinite(shape.centre)) {
        problem << name << " centre " << Describe(shape.centre) << " is not finite";
    } else if (shape.kind == ColliderShapeKind::Box && !IsSize(shape.halfExtents)) {
        problem << "box half extents " << Describe(shape.halfExtents)
                << " must be finite and not negative";
    } else if (shape.kind != ColliderShapeKind::Box && !IsSize(shape.radius)) {
        problem << name << " radius " << shape.radius << " must be finite and not negative";
    } else if (shape.kind == ColliderShapeKind::Capsule && !IsSize(shape.height)) {
        problem << "capsule height " << shape.height << " must be finite and not negative";
    }
    return problem.str();
}

std::string PoseProblem(const ColliderPose& pose) {
    const glm::quat& q = pose.rotation;
    const bool rotationFinite =
        std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    if (!IsFinite(pose.position)) return "position " + Describe(pose.position) + " is not finite";
    if (!IsFinite(pose.scale)) return "scale " + Describe(pose.scale) + " is not finite";
    if (!rotationFinite || glm::length(q) < 1e-6f) {
        return "rotation is not a rotation (zero or not finite)";
    }
    return {};
}

ColliderPose Normalised(ColliderPose pose) {
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

std::string LayerProblem(int layer) {
    if (LayerMatrix::IsLayer(layer)) return {};
    return "layer " + std::to_string(layer) + " is outside 0.." +
           std::to_string(LayerMatrix::kLayerCount - 1);
}

// Broadphase categories decide which pairs are worth a narrow phase at all: a pair needs a
// trigger on one side (two solids report nothing), and level geometry never pairs with
// level geometry, which would otherwise be most of the pairs in a level.
int Category(bool isTrigger, bool isStatic) {
    return 1 << ((isStatic ? 2 : 0) + (isTrigger ? 1 : 0));
}

int CategoryMask(bool isTrigger, bool isStatic) {
    int mask = 0;
    for (bool otherStatic : {false, true}) {
        for (bool otherTrigger : {false, true}) {
            if ((isTrigger || otherTrigger) && !(isStatic && otherStatic)) {
                mask |= Category(otherTrigger, otherStatic);
            }
        }
    }
    return mask;
}

btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The layers of a mask, lowest first: a query names one or two of the 32, and runs once per
// character per frame.
class LayersOf {
  public:
    explicit LayersOf(std::uint32_t mask) : mask_(mask) {}
    class Iterator {
      public:
        explicit Iterator(std::uint32_t rest) : rest_(rest) {}
        std::size_t operator*() const { return static_cast<std::size_t>(std::countr_zero(rest_)); }
        Iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return rest_ != other.rest_; }

      private:
        std::uint32_t rest_;
    };
    Iterator begin() const { return Iterator(mask_); }
    Iterator end() const { return Iterator(0); }

  private:
    std::uint32_t mask_;
};

bool OnLayerInMask(const btCollisionObject& object, std::uint32_t layerMask) {
    return ((layerMask >> object.getUserIndex()) & 1u) != 0;
}

// Gathers the world's objects that a probe overlaps. Bullet also reports near misses, with
// a positive distance, which are dropped here.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask)
        : probe_(probe), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &probe_ && OnLayerInMask(*object, layerMask_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() <= 0.0f) {
            const btCollisionObject* objectA = a->getCollisionObject();
            touched_.push_back(objectA == &probe_ ? b->getCollisionObject() : objectA);
        }
        return 0.0f;
    }

    const std::vector<const btCollisionObject*>& touched() const { return touched_; }

  private:
    const btCollisionObject& probe_;
    std::uint32_t layerMask_;
    std::vector<const btCollisionObject*> touched_;
};

// Collects the objects whose broadphase boxes meet a box.
class ProxyGatherer : public btBroadphaseAabbCallback {
  public:
    explicit ProxyGatherer(std::vector<const btCollisionObject*>& into) : into_(into) {}
    bool process(const btBroadphaseProxy* proxy) override {
        into_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    std::vector<const btCollisionObject*>& into_;
};

}  // namespace

CollisionWorld::CollisionWorld(WarningSink warn)
    : warn_(std::move(warn)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(
          std::make_unique<TouchingPairDispatcher>(*configuration_, layers_, kTouchTolerance)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())) {
    // Moving a box only updates the tree; Bullet would otherwise search it for new pairs
    // at every move, pairs that the trigger step finds on its own.
    broadphase_->m_deferedcollide = true;
    // A moving box's tree volume reaches a few steps ahead, so a walker updates the tree
    // every few steps rather than every other one.
    broadphase_->setVelocityPrediction(4.0f);
}

CollisionWorld::~CollisionWorld() {
    // Bullet's world touches its objects when it goes, so they leave it first.
    for (auto& [id, collider] : colliders_) {
        if (collider->enabled) RemoveFromBullet(*collider);
    }
}

ColliderId CollisionWorld::Add(const ColliderShape& shape, const ColliderPose& pose, int layer,
                               bool isTrigger, bool isStatic) {
    std::string problem = ShapeProblem(shape);
    if (problem.empty()) problem = PoseProblem(pose);
    if (problem.empty()) problem = LayerProblem(layer);
    if (!problem.empty()) {
        Warn("CollisionWorld::Add: " + problem + "; no collider added");
        return kNoCollider;
    }

    const ColliderId id = nextId_++;
    auto collider = std::make_unique<Collider>(id, shape, Normalised(pose));
    collider->layer = layer;
    collider->isTrigger = isTrigger;
    collider->isStatic = isStatic;
    collider->bulletShape = collider->geometry.MakeBulletShape();
    collider->object = std::make_unique<btCollisionObject>();
    collider->object->setCollisionShape(collider->bulletShape.get());
    collider->object->setUserPointer(collider.get());
    collider->object->setUserIndex(layer);
    if (isStatic) collider->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    AddToBullet(*collider);
    JoinLayer(*collider);
    if (isTrigger) JoinTriggers(*collider);
    colliders_.emplace(id, std::move(collider));
    return id;
}

void CollisionWorld::Remove(ColliderId id) {
    Collider* collider = Find(id, "Remove");
    if (!collider) return;
    if (collider->enabled) RemoveFromBullet(*collider);
    ForgetMoved(*collider);
    pairs_.ForgetCollider(id);
    LeaveLayer(*collider);
    if (collider->isTrigger) LeaveTriggers(*collider);
    colliders_.erase(id);
}

void CollisionWorld::SetPose(ColliderId id, const ColliderPose& pose) {
    Collider* collider = Find(id, "SetPose");
    if (!collider) return;
    if (const std::string problem = PoseProblem(pose); !problem.empty()) {
        Warn("CollisionWorld::SetPose: collider " + std::to_string(id) + ": " + problem +
             "; pose kept");
        return;
    }
    const bool rescaled = pose.scale != collider->pose.scale;
    collider->pose = Normalised(pose);
    if (rescaled) {
        collider->geometry = ColliderGeometry(collider->shape, collider->pose.scale);
        // A new shape is safer than resizing one Bullet has cached algorithms for; taking
        // the object out and back in drops them.
        if (collider->enabled) RemoveFromBullet(*collider);
        std::unique_ptr<btCollisionShape> resized = collider->geometry.MakeBulletShape();
        collider->object->setCollisionShape(resized.get());
        collider->bulletShape = std::move(resized);
        if (collider->enabled) AddToBullet(*collider);
    } else if (collider->enabled) {
        collider->moved = true;
        NoteMoved(*collider);
    }
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
    Collider* collider = Find(id, "SetEnabled");
    if (!collider || collider->enabled == enabled) return;
    collider->enabled = enabled;
    if (enabled) {
        AddToBullet(*collider);
    } else {
        RemoveFromBullet(*collider);
        pairs_.ForgetCollider(id);
    }
}

void CollisionWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Collider* collider = Find(id, "SetTrigger");
    if (!collider || collider->isTrigger == isTrigger) return;
    if (collider->isTrigger) pairs_.ForgetAsTrigger(id);
    // The broadphase category changes with the flag, and Bullet takes it only on adding.
    if (collider->enabled) RemoveFromBullet(*collider);
    if (collider->isTrigger) LeaveTriggers(*collider);
    collider->isTrigger = isTrigger;
    if (collider->isTrigger) JoinTriggers(*collider);
    if (collider->enabled) AddToBullet(*collider);
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
    Collider* collider = Find(id, "SetLayer");
    if (!collider) return;
    if (const std::string problem = LayerProblem(layer); !problem.empty()) {
        Warn("CollisionWorld::SetLayer: collider " + std::to_string(id) + ": " + problem +
             "; layer kept");
        return;
    }
    if (collider->layer == layer) return;
    pairs_.ForgetCollider(id);
    // A move Bullet has not seen yet waits with the colliders of the new layer.
    const bool movedUnseen = collider->movedSlot != 0;
    ForgetMoved(*collider);
    LeaveLayer(*collider);
    collider->layer = layer;
    collider->object->setUserIndex(layer);
    JoinLayer(*collider);
    if (movedUnseen) NoteMoved(*collider);
}

bool CollisionWorld::Contains(ColliderId id) const {
    return colliders_.contains(id);
}

Bounds CollisionWorld::WorldBounds(ColliderId id) const {
    const Collider* collider = Find(id, "WorldBounds");
    if (!collider) return {};
    return collider->geometry.WorldBounds(collider->pose);
}

void CollisionWorld::SetLayersInteract(int a, int b, bool interact) {
    std::string problem = LayerProblem(a);
    if (problem.empty()) problem = LayerProblem(b);
    if (!problem.empty()) {
        Warn("CollisionWorld::SetLayersInteract: " + problem + "; matrix kept");
        return;
    }
    layers_.Set(a, b, interact);
    if (interact) return;
    pairs_.ForgetIf([this](const TriggerPairTracker::Pair& pair) {
        return !layers_.Interact(colliders_.at(pair.trigger)->layer,
                                 colliders_.at(pair.other)->layer);
    });
}

bool CollisionWorld::LayersInteract(int a, int b) const {
    if (!LayerMatrix::IsLayer(a) || !LayerMatrix::IsLayer(b)) {
        Warn("CollisionWorld::LayersInteract: " + LayerProblem(LayerMatrix::IsLayer(a) ? b : a));
        return false;
    }
    return layers_.Interact(a, b);
}

void CollisionWorld::Step(std::vector<TriggerEvent>& events) {
    events.clear();
    SyncMovedColliders(TriggerLayers());
    // Only pairs with a trigger on one side report anything, and triggers are few: each
    // searches the tree for what it meets, so a crowd of solids costs nothing here.
    // Bullet's own pass over every pair of moving boxes is never run, so its trees are
    // kept balanced by hand.
    broadphase_->m_sets[0].optimizeIncremental(1);
    broadphase_->m_sets[1].optimizeIncremental(1);
    pairs_.Update(TouchingTriggerPairs(), events);
}

std::vector<OverlapHit> CollisionWorld::OverlapSphere(glm::vec3 centre, float radius,
                                                      std::uint32_t layerMask) {
    if (!IsFinite(centre) || !IsSize(radius)) {
        Warn("CollisionWorld::OverlapSphere: sphere at " + Describe(centre) + " with radius " +
             std::to_string(radius) + " is not a sphere; nothing found");
        return {};
    }
    SyncMovedColliders(layerMask);

    // The probe grows by the tolerance instead of passing Bullet a distance threshold, which
    // its sphere-against-sphere test ignores in this kind of query.
    btSphereShape shape(radius + kTouchTolerance);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    OverlapCollector collector(probe, layerMask);
    const glm::vec3 reach(radius + 2.0f * kTouchTolerance);
    if (const auto few = FewInLayers(layerMask, centre - reach, centre + reach)) {
        for (const btCollisionObject* member : *few) {
            world_->contactPairTest(&probe, const_cast<btCollisionObject*>(member), collector);
        }
    } else {
        world_->contactTest(&probe, collector);
    }

    std::vector<OverlapHit> hits;
    hits.reserve(collector.touched().size());
    for (const btCollisionObject* object : collector.touched()) {
        const auto* collider = static_cast<const Collider*>(object->getUserPointer());
        hits.push_back({collider->id, collider->isTrigger});
    }
    std::sort(hits.begin(), hits.end(),
              [](const OverlapHit& a, const OverlapHit& b) { return a.id < b.id; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

CollisionWorld::Collider* CollisionWorld::Find(ColliderId id, const char* operation) const {
    const auto found = colliders_.find(id);
    if (found != colliders_.end()) return found->second.get();
    Warn(std::string("CollisionWorld::") + operation + ": no collider " + std::to_string(id));
    return nullptr;
}

void CollisionWorld::Warn(const std::string& message) const {
    if (warn_) {
        warn_(message);
    } else {
        std::cerr << "warning: " << message << '\n';
    }
}

void CollisionWorld::AddToBullet(Collider& collider) {
    PlaceInBullet(collider);
    world_->addCollisionObject(collider.object.get(),
                               Category(collider.isTrigger, collider.isStatic),
                               CategoryMask(collider.isTrigger, collider.isStatic));
    // Bullet adds an object with its exact box and only pads it (by more than the touch
    // tolerance) on an update; unpadded, a shape resting within tolerance would be missed.
    world_->updateSingleAabb(collider.object.get());
}

void CollisionWorld::RemoveFromBullet(Collider& collider) {
    world_->removeCollisionObject(collider.object.get());
}

void CollisionWorld::PlaceInBullet(Collider& collider) {
    const ColliderPose& pose = collider.pose;
    collider.object->setWorldTransform(
        btTransform(ToBullet(pose.rotation), ToBullet(collider.geometry.WorldCentre(pose))));
    collider.moved = false;
}

void CollisionWorld::SyncMovedColliders(std::uint32_t layerMask) {
    for (const std::size_t layer : LayersOf(layerMask)) {
        for (Collider* collider : moved_[layer]) {
            if (!collider) continue;  // removed since
            collider->movedSlot = 0;
            // Disabled or re-added colliders were placed when they went back in.
            if (!collider->moved || !collider->enabled) continue;
            PlaceInBullet(*collider);
            world_->updateSingleAabb(collider->object.get());
        }
        moved_[layer].clear();
    }
}

void CollisionWorld::NoteMoved(Collider& collider) {
    if (collider.movedSlot != 0) return;
    std::vector<Collider*>& moved = moved_[static_cast<std::size_t>(collider.layer)];
    moved.push_back(&collider);
    collider.movedSlot = moved.size();
}

void CollisionWorld::ForgetMoved(Collider& collider) {
    if (collider.movedSlot == 0) return;
    moved_[static_cast<std::size_t>(collider.layer)][collider.movedSlot - 1] = nullptr;
    collider.movedSlot = 0;
}

std::uint32_t CollisionWorld::TriggerLayers() const {
    std::uint32_t layers = 0;
    for (const Collider* trigger : triggers_) {
        if (trigger->enabled) layers |= (1u << trigger->layer) | layers_.With(trigger->layer);
    }
    return layers;
}

void CollisionWorld::JoinTriggers(Collider& collider) {
    collider.triggerSlot = triggers_.size();
    triggers_.push_back(&collider);
}

void CollisionWorld::LeaveTriggers(Collider& collider) {
    triggers_.back()->triggerSlot = collider.triggerSlot;
    triggers_[collider.triggerSlot] = triggers_.back();
    triggers_.pop_back();
}

void CollisionWorld::JoinLayer(Collider& collider) {
    std::vector<Collider*>& members = layerMembers_[static_cast<std::size_t>(collider.layer)];
    collider.layerSlot = members.size();
    members.push_back(&collider);
}

void CollisionWorld::LeaveLayer(Collider& collider) {
    std::vector<Collider*>& members = layerMembers_[static_cast<std::size_t>(collider.layer)];
    members.back()->layerSlot = collider.layerSlot;
    members[collider.layerSlot] = members.back();
    members.pop_back();
}

std::optional<std::vector<const btCollisionObject*>> CollisionWorld::FewInLayers(
    std::uint32_t layerMask, glm::vec3 low, glm::vec3 high) const {
    // Past this many a search of the broadphase tree costs less than a test of each.
    constexpr std::size_t kFew = 16;
    std::size_t count = 0;
    for (const std::size_t layer : LayersOf(layerMask)) count += layerMembers_[layer].size();
    if (count > kFew) return std::nullopt;
    std::vector<const btCollisionObject*> near;
    for (const std::size_t layer : LayersOf(layerMask)) {
        for (const Collider* member : layerMembers_[layer]) {
            if (!member->enabled) continue;
            const btBroadphaseProxy* proxy = member->object->getBroadphaseHandle();
            if (!proxy) continue;
            const btVector3& min = proxy->m_aabbMin;
            const btVector3& max = proxy->m_aabbMax;
            if (min.x() > high.x || max.x() < low.x || min.y() > high.y || max.y() < low.y ||
                min.z() > high.z || max.z() < low.z) {
                continue;
            }
            near.push_back(member->object.get());
        }
    }
    return near;
}

std::vector<TriggerPairTracker::Pair> CollisionWorld::TouchingTriggerPairs() {
    std::vector<TriggerPairTracker::Pair> touching;
    std::vector<const btCollisionObject*> met;
    for (const Collider* trigger : triggers_) {
        if (!trigger->enabled) continue;
        const btBroadphaseProxy* proxy = trigger->object->getBroadphaseHandle();
        if (!proxy) continue;
        met.clear();
        ProxyGatherer gather(met);
        const btVector3 reach(kTouchTolerance, kTouchTolerance, kTouchTolerance);
        broadphase_->aabbTest(proxy->m_aabbMin - reach, proxy->m_aabbMax + reach, gather);
        for (const btCollisionObject* other : met) {
            if (other == trigger->object.get()) continue;
            const auto* collider = static_cast<const Collider*>(other->getUserPointer());
            if (trigger->isStatic && collider->isStatic) continue;
            if (dispatcher_->Touching(*trigger->object, *other, world_->getDispatchInfo())) {
                touching.push_back({trigger->id, collider->id});
            }
        }
    }
    return touching;
}

}  // namespace wb
