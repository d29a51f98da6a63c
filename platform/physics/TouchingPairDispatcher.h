#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "platform/physics/LayerMatrix.h"

class btCollisionObject;

namespace wb {

// The narrow phase of a trigger step: asks Bullet whether two shapes whose layers
// interact touch within a tolerance. Contact points are never kept: a persistent manifold
// remembers old points for a while after the shapes part, which would make a pair seem to
// touch for a step too long. Layers are read from each object's user index.
class TouchingPairDispatcher : public btCollisionDispatcher {
  public:
    TouchingPairDispatcher(btCollisionConfiguration& configuration, const LayerMatrix& layers,
                           float tolerance);

    bool Touching(const btCollisionObject& a, const btCollisionObject& b,
                  const btDispatcherInfo& info);

  private:
    bool LayersInteract(const btCollisionObject& a, const btCollisionObject& b) const;

    const LayerMatrix& layers_;
    float tolerance_;
};

}  // namespace wb
