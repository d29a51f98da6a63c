#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/FieldValue.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/CollisionWorld.h"

namespace wb {

class Collider;
class Engine;
class GameObject;
class Transform;

struct OverlapResult {
    Collider* collider;  // valid for this frame
    bool isTrigger;
};

// The collision world of the open scene: keeps every collider's pose in step with its
// object, turns contact changes into OnTriggerEnter / OnTriggerExit, and answers
// sphere queries. Trigger callbacks go to the enabled components of the trigger's own
// object, with the other collider.
class PhysicsSystem final : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);

    // Solid and trigger colliders on the mask's layers touching the sphere (touching
    // within CollisionWorld::kTouchTolerance), in collider-id order.
    std::vector<OverlapResult> OverlapSphere(Vec3 center, float radius, LayerMask layers);
    // A mask of the named layers of data/layers.json; unknown names are reported.
    LayerMask Layers(std::initializer_list<std::string_view> names);
    Bounds BoundsOf(Collider& collider);
    // The same box where its object stands right now, leaving the collision world as it is
    // (it catches up at the next step or query).
    static Bounds BoundsNow(const Collider& collider);
    // The characters' bodies: solid capsules that move, switched on, in collider-id order.
    // Valid until the next call.
    const std::vector<Collider*>& CharacterBodies();

    void Physics() override;

  private:
    friend class Collider;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SetEnabled(Collider& collider, bool enabled);
    void Sync(Collider& collider);
    // Brings the colliders under every transform moved since the last sync up to date:
    // before each step and each query, at the cost of what moved, not of the scene.
    void SyncMoved();
    void SyncTree(GameObject& object);

    Engine& engine_;
    CollisionWorld world_;
    std::unordered_map<ColliderId, Ref<Collider>> colliders_;
    std::vector<TriggerEvent> events_;
    std::vector<Transform*> moved_;
    // Every registered collider that can be a character's body, in id order, with the
    // places of those since unregistered left empty until the next CharacterBodies.
    std::vector<Collider*> bodyCandidates_;
    std::size_t bodyHoles_ = 0;
    std::vector<Collider*> bodies_;
};

}  // namespace wb
