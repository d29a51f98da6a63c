#pragma once

#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/physics/LayerMatrix.h"

class btCollisionObject;

namespace wb {

// The narrow phase of a trigger step: for every broadphase pair whose layers interact it
// asks Bullet whether the shapes touch within a tolerance and records the pair if so.
// Contact points are never kept: a persistent manifold remembers old points for a while
// after the shapes part, which would make a pair seem to touch for a step too long.
// Layers are read from each object's user index.
class TouchingPairDispatcher : public btCollisionDispatcher {
  public:
    using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;

    TouchingPairDispatcher(btCollisionConfiguration& configuration, const LayerMatrix& layers,
                           float tolerance);

    // The pairs found touching since the last call, in no particular order.
    std::vector<ObjectPair> TakeTouching();

  private:
    static void RecordIfTouching(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info);

    bool LayersInteract(const btCollisionObject& a, const btCollisionObject& b) const;

    const LayerMatrix& layers_;
    float tolerance_;
    std::vector<ObjectPair> touching_;
};

}  // namespace wb
