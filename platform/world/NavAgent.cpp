/*
 * Moves an object along a path over the current scene's mesh, with the navigation system calling
 * the steps each frame. Path() makes or replaces the path when the mesh changes, and the
 * destination and stopped flag kept here carry over to the new one. Advance follows the path,
 * while Sidestep leaves it to get round another agent.
 */
#include "platform/world/NavAgent.h"

#include "platform/navigation/NavAgentPath.h"
#include "platform/navigation/NavMesh.h"
#include "platform/world/Collider.h"
#include "platform/world/NavigationSystem.h"

namespace wb {

NavAgent::~NavAgent() {
    // Another agent on the same object may have claimed the body since; its link must stay.
    if (body_ && body_->agent_ == this) body_->agent_ = nullptr;
}

NavAgentPath* NavAgent::Path() {
    NavigationSystem& navigation = engine().system<NavigationSystem>();
    // Fetched before the serial is compared, since this call may build a new scene's mesh and
    // raise the serial.
    NavMesh* mesh = navigation.mesh();
    if (!mesh) {
        path_.reset();
        return nullptr;
    }
    if (!path_ || pathMesh_ != navigation.meshSerial()) {
        path_ = std::make_unique<NavAgentPath>(*mesh);
        pathMesh_ = navigation.meshSerial();
        navigation.Track(*this);
        if (!body_) FindBody();
        // A fresh path knows nothing of an earlier Stop(), so it is passed on.
        if (stopped_) path_->Stop();
        if (destination_) path_->SetDestination(transform().position(), *destination_);
    }
    return path_.get();
}

void NavAgent::OnStart() {
    // Standing still it is in the way of others as much as walking.
    if (!body_) FindBody();
}

void NavAgent::FindBody() {
    for (const auto& component : gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && !collider->isTrigger && !collider->isStatic) {
            body_ = Ref<Collider>(collider);
            collider->agent_ = this;
            return;
        }
    }
}

bool NavAgent::SetDestination(Vec3 destination) {
    NavAgentPath* path = Path();
    if (!path) return false;
    destination_ = destination;
    waiting_ = 0.0f;
    // A gate opened or closed earlier this frame counts already.
    engine().system<NavigationSystem>().SyncBlockers();
    return path->SetDestination(transform().position(), destination);
}

float NavAgent::remainingDistance() const {
    return path_ ? path_->RemainingDistance() : 0.0f;
}

void NavAgent::Stop() {
    stopped_ = true;
    if (path_) path_->Stop();
}

void NavAgent::Resume() {
    stopped_ = false;
    if (path_) path_->Resume();
}

bool NavAgent::isStopped() const {
    return stopped_;
}

void NavAgent::Advance(float dt) {
    if (!path_ || stopped_) return;
    const Vec3 from = transform().position();
    const Vec3 to = path_->Advance(from, speed, dt);
    const Vec3 step = to - from;
    // Only ground movement turns the agent: a step straight up, such as (0, 0.2, 0), has ground
    // length 0 and keeps the facing.
    if (updateRotation && glm::length(Vec2(step.x, step.z)) > 1e-5f) {
        transform().SetRotation(
            LookRotation(Vec3(step.x, 0.0f, step.z), kUp, transform().rotation()));
    }
    transform().SetPosition(to);
}

void NavAgent::Sidestep(Vec3 to) {
    const Vec3 from = transform().position();
    std::optional<Vec3> placed;
    if (path_) placed = path_->Push(from, to);
    // Without a path, or when the path gives no place for the push, the navigation system limits
    // the move.
    if (!placed) placed = engine().system<NavigationSystem>().ConstrainMove(from, to);
    transform().SetPosition(*placed);
}

}  // namespace wb

using wb::NavAgent;

WB_COMPONENT(NavAgent) {
    type.Field("speed", &NavAgent::speed).Field("updateRotation", &NavAgent::updateRotation);
}
