#include "platform/physics/TouchingPairDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace wb {

namespace {

// Takes the algorithm's points without storing them in its manifold.
class TouchRecorder : public btManifoldResult {
  public:
    TouchRecorder(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                  float tolerance)
        : btManifoldResult(&a, &b), tolerance_(tolerance) {
        // Lets the algorithms that only report overlaps also report a graze within tolerance.
        m_closestPointDistanceThreshold = tolerance;
    }

    void addContactPoint(const btVector3&, const btVector3&, btScalar distance) override {
        touching_ = touching_ || distance <= tolerance_;
    }

    bool touching() const { return touching_; }

  private:
    float tolerance_;
    bool touching_ = false;
};

}  // namespace

TouchingPairDispatcher::TouchingPairDispatcher(btCollisionConfiguration& configuration,
                                               const LayerMatrix& layers, float tolerance)
    : btCollisionDispatcher(&configuration), layers_(layers), tolerance_(tolerance) {
    setNearCallback(&TouchingPairDispatcher::RecordIfTouching);
}

std::vector<TouchingPairDispatcher::ObjectPair> TouchingPairDispatcher::TakeTouching() {
    return std::exchange(touching_, {});
}

void TouchingPairDispatcher::RecordIfTouching(btBroadphasePair& pair,
                                              btCollisionDispatcher& dispatcher,
                                              const btDispatcherInfo& info) {
    // Installed only on this class, so the dispatcher is always one of ours.
    auto& self = static_cast<TouchingPairDispatcher&>(dispatcher);
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!self.LayersInteract(*a, *b) || !self.needsCollision(a, b)) return;

    const btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(),
                                         -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(),
                                         -1, -1);
    if (!pair.m_algorithm) {
        pair.m_algorithm = self.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    if (!pair.m_algorithm) return;

    TouchRecorder recorder(wrapA, wrapB, self.tolerance_);
    pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &recorder);
    if (recorder.touching()) self.touching_.emplace_back(a, b);
}

bool TouchingPairDispatcher::LayersInteract(const btCollisionObject& a,
                                            const btCollisionObject& b) const {
    return layers_.Interact(a.getUserIndex(), b.getUserIndex());
}

}  // namespace wb
