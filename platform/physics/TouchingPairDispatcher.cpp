/*
 * Answers whether two collision objects touch by running one Bullet algorithm per call and
 * listening to the distances it reports. Touching filters the pair by layer and by Bullet's own
 * check, wraps both objects, and hands the algorithm a recorder that reduces its contact points to
 * one flag. The algorithm lives only for that call, so no contact state carries over to the next.
 */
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

    // Once set, the flag stays set: with a tolerance of 0.001, distances of 0.0005 and then 0.02
    // still count as touching. Overlapping shapes report negative distances, which pass too.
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
    : btCollisionDispatcher(&configuration), layers_(layers), tolerance_(tolerance) {}

bool TouchingPairDispatcher::Touching(const btCollisionObject& a, const btCollisionObject& b,
                                      const btDispatcherInfo& info) {
    if (!LayersInteract(a, b) || !needsCollision(&a, &b)) return false;
    const btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(),
                                         -1, -1);
    const btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(),
                                         -1, -1);
    // No shared manifold is passed in, and null comes back when the dispatcher cannot supply an
    // algorithm.
    btCollisionAlgorithm* algorithm =
        findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!algorithm) return false;
    TouchRecorder recorder(wrapA, wrapB, tolerance_);
    algorithm->processCollision(&wrapA, &wrapB, info, &recorder);
    // The algorithm sits in memory owned by the dispatcher, and freeing that memory does not run
    // the destructor, so it must be called first.
    algorithm->~btCollisionAlgorithm();
    freeCollisionAlgorithm(algorithm);
    return recorder.touching();
}

bool TouchingPairDispatcher::LayersInteract(const btCollisionObject& a,
                                            const btCollisionObject& b) const {
    return layers_.Interact(a.getUserIndex(), b.getUserIndex());
}

}  // namespace wb
