#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderPose.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/OverlapHit.h"
#include "platform/physics/TriggerEvent.h"
#include "platform/physics/TriggerPairTracker.h"

class btCollisionObject;
class btCollisionWorld;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;

namespace wb {

class TouchingPairDispatcher;

// Colliders without dynamics: trigger enter and exit per collider pair, sphere overlap
// queries and world bounds. It knows nothing of game objects; callers keep ids.
//
// Two shapes touch when their surfaces are at most kTouchTolerance apart, so shapes that
// exactly touch count and shapes a centimetre apart do not. Disabled and removed colliders
// leave every pair and query at once. Wrong arguments (an unknown id, a layer out of range,
// a negative size, a non-finite pose) are reported to the warning sink and change nothing.
class CollisionWorld {
  public:
    using WarningSink = std::function<void(const std::string&)>;

    static constexpr int kLayerCount = LayerMatrix::kLayerCount;
    static constexpr float kTouchTolerance = 1e-3f;

    // Warnings go to standard error when no sink is given.
    explicit CollisionWorld(WarningSink warn = {});
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Static colliders are level geometry: they never pair with each other, though they
    // may still be moved. Returns kNoCollider when the arguments are refused.
    ColliderId Add(const ColliderShape& shape, const ColliderPose& pose, int layer, bool isTrigger,
                   bool isStatic);
    void Remove(ColliderId id);
    void SetPose(ColliderId id, const ColliderPose& pose);
    void SetEnabled(ColliderId id, bool enabled);
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetLayer(ColliderId id, int layer);

    bool Contains(ColliderId id) const;
    // Exact, without Bullet's margins; an empty box at the origin for an unknown id.
    Bounds WorldBounds(ColliderId id) const;

    // Which layers form trigger pairs; queries choose their layers with a mask instead.
    // Turning a pair of layers off ends their pairs without an Exit.
    void SetLayersInteract(int a, int b, bool interact);
    bool LayersInteract(int a, int b) const;

    // Replaces `events` with what changed since the last step: all Exits first, then all
    // Enters, each sorted by trigger id and then other id. Two triggers touching give
    // one event each way; two non-triggers give none. A pair that ends because a side was
    // disabled, removed, re-layered or stopped being a trigger gets no Exit.
    void Step(std::vector<TriggerEvent>& events);

    // Every enabled collider on a layer in `layerMask` (bit n for layer n) touching the
    // sphere, sorted by id. Sees poses set since the last Step.
    std::vector<OverlapHit> OverlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask);

  private:
    struct Collider;

    Collider* Find(ColliderId id, const char* operation) const;
    void Warn(const std::string& message) const;

    void AddToBullet(Collider& collider);
    void RemoveFromBullet(Collider& collider);
    void PlaceInBullet(Collider& collider);
    // Brings into Bullet the colliders moved on the mask's layers: what a query of those
    // layers, or a trigger step, is about to look at. The rest wait until someone looks.
    void SyncMovedColliders(std::uint32_t layerMask);
    void NoteMoved(Collider& collider);
    void ForgetMoved(Collider& collider);
    // The layers a trigger step looks at: the enabled triggers' and those they meet.
    std::uint32_t TriggerLayers() const;
    void JoinTriggers(Collider& collider);
    void LeaveTriggers(Collider& collider);
    void JoinLayer(Collider& collider);
    void LeaveLayer(Collider& collider);
    // The enabled members of the mask's layers whose boxes meet [low, high], if they are
    // few enough to test one by one; nullopt when the tree search is cheaper.
    std::optional<std::vector<const btCollisionObject*>> FewInLayers(std::uint32_t layerMask,
                                                                     glm::vec3 low,
                                                                     glm::vec3 high) const;
    std::vector<TriggerPairTracker::Pair> TouchingTriggerPairs();

    WarningSink warn_;
    LayerMatrix layers_;
    TriggerPairTracker pairs_;
    ColliderId nextId_ = kNoCollider + 1;

    // Declared in the order Bullet needs them built; the world goes first on destruction.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<TouchingPairDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;

    std::unordered_map<ColliderId, std::unique_ptr<Collider>> colliders_;
    // The colliders moved since Bullet last saw them, by layer; empty where one went.
    std::array<std::vector<Collider*>, kLayerCount> moved_;
    // Every collider by layer, so a query of a sparse layer (the hero's) tests its few
    // members without searching the whole crowd's tree.
    std::array<std::vector<Collider*>, kLayerCount> layerMembers_;
    std::vector<Collider*> triggers_;
};

}  // namespace wb
