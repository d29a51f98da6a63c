#include "platform/navigation/NavAgentPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace wb {

namespace {

// Transforms round positions a little on the way back; only a real move means re-planning.
constexpr float kSyncTolerance = 0.001f;
// A nudge this small (a crowd jostling) keeps the path: the agent walks on toward the same
// corner from where it was put, and plans again only if a wall stands in that way.
constexpr float kNudgeDistance = 0.5f;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float PlanarDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace

NavAgentPath::NavAgentPath(NavMesh& mesh)
    : mesh_(&mesh), plannedBlockerRevision_(mesh.BlockerRevision()) {}

bool NavAgentPath::SetDestination(glm::vec3 from, glm::vec3 destination) {
    if (IsFinite(from)) SetPosition(from);
    requestedDestination_ = destination;
    Plan();
    return destination_.has_value();
}

void NavAgentPath::ClearDestination() {
    requestedDestination_.reset();
    destination_.reset();
    path_ = {};
    Arrive();
}

void NavAgentPath::SyncTo(glm::vec3 position) {
    if (!IsFinite(position)) return;
    const float moved = glm::distance(position, reportedPosition_);
    if (moved <= kSyncTolerance) return;
    SetPosition(position);
    if (!HasDestination()) return;
    if (moved <= kNudgeDistance && !arrived_ && !path_.Empty() && polygon_ != 0) {
        nudged_ = true;
        UpdateRemainingDistance();
        return;
    }
    if (moved <= kNudgeDistance && arrived_ && WalkBackToEnd()) return;
    Plan();
}

std::optional<glm::vec3> NavAgentPath::Push(glm::vec3 from, glm::vec3 to) {
    if (polygon_ == 0 || !IsFinite(from) || !IsFinite(to) ||
        glm::distance(from, reportedPosition_) > kSyncTolerance) {
        return std::nullopt;
    }
    const float pushed = glm::distance(from, to);
    const glm::vec3 placed = MoveToward(to);
    reportedPosition_ = placed;
    if (HasDestination() && !arrived_ && !path_.Empty()) {
        nudged_ = true;
        planAgain_ = planAgain_ || pushed > kNudgeDistance;
        UpdateRemainingDistance();
    } else if (HasDestination() && pushed > kSyncTolerance) {
        // Pushed off where it had arrived: it walks back.
        if (pushed > kNudgeDistance || !WalkBackToEnd()) Plan();
    }
    return placed;
}

glm::vec3 NavAgentPath::Advance(glm::vec3 currentPosition, float speed, float dt) {
    SyncTo(currentPosition);
    if (HasDestination() && planAgain_) Plan();
    if (HasDestination() && plannedBlockerRevision_ != mesh_->BlockerRevision()) {
        // The polygon under the agent may have closed: find where it stands again.
        SetPosition(reportedPosition_);
        Plan();
    }
    const float distance = speed * dt;
    if (stopped_ || arrived_ || path_.Empty() || !std::isfinite(distance) || distance <= 0.0f) {
        return currentPosition;
    }
    const glm::vec3 moved = Walk(distance);
    reportedPosition_ = moved;
    return moved;
}

std::span<const glm::vec3> NavAgentPath::RemainingCorners() const {
    const std::span<const glm::vec3> corners(path_.corners);
    return corners.subspan(std::min(nextCorner_, corners.size()));
}

void NavAgentPath::Plan() {
    plannedBlockerRevision_ = mesh_->BlockerRevision();
    nudged_ = false;
    planAgain_ = false;
    destination_ = mesh_->Project(*requestedDestination_, kDestinationSearchExtents);
    if (!destination_) {
        path_ = {};
        Arrive();
        return;
    }
    path_ = mesh_->FindPath(position_, *destination_);
    arrived_ = false;
    if (path_.Empty()) {
        // Off the mesh: no path to walk, but the goal is clearly not reached.
        remainingDistance_ = glm::distance(position_, *destination_);
        return;
    }
    nextCorner_ = 1;  // the first corner is where the agent stands
    UpdateRemainingDistance();
    if (remainingDistance_ <= kArrivalTolerance) Arrive();
}

bool NavAgentPath::WalkBackToEnd() {
    // In a crowd the ones that have arrived are pushed off their spot over and over: the last
    // stretch of the path is the way back, as after any nudge, without a search.
    if (path_.Empty() || polygon_ == 0) return false;
    nextCorner_ = path_.corners.size() - 1;
    arrived_ = false;
    nudged_ = true;
    UpdateRemainingDistance();
    if (remainingDistance_ <= kArrivalTolerance) Arrive();
    return true;
}

void NavAgentPath::Arrive() {
    nextCorner_ = path_.corners.size();
    remainingDistance_ = 0.0f;
    arrived_ = true;
}

void NavAgentPath::UpdateRemainingDistance() {
    float distance = 0.0f;
    glm::vec3 from = position_;
    for (size_t i = nextCorner_; i < path_.corners.size(); ++i) {
        distance += glm::distance(from, path_.corners[i]);
        from = path_.corners[i];
    }
    remainingDistance_ = distance;
}

void NavAgentPath::SetPosition(glm::vec3 position) {
    reportedPosition_ = position;
    const std::optional<NavMesh::Spot> spot = mesh_->Locate(position);
    position_ = spot ? spot->point : position;
    polygon_ = spot ? spot->polygon : 0;
}

glm::vec3 NavAgentPath::MoveToward(glm::vec3 target) {
    if (polygon_ == 0) {
        position_ = mesh_->MoveAlongSurface(position_, target);
        return position_;
    }
    const NavMesh::Spot moved = mesh_->MoveAlongSurface(NavMesh::Spot{polygon_, position_}, target);
    polygon_ = moved.polygon;
    position_ = moved.point;
    return position_;
}

glm::vec3 NavAgentPath::Walk(float distance) {
    glm::vec3 position = position_;
    float budget = distance;
    while (budget > 0.0f && nextCorner_ < path_.corners.size()) {
        const glm::vec3 corner = path_.corners[nextCorner_];
        const float toCorner = glm::distance(position, corner);
        if (toCorner > budget) {
            const glm::vec3 aim = position + (corner - position) * (budget / toCorner);
            position = MoveToward(aim);
            planAgain_ = nudged_ && PlanarDistance(position, aim) > kArrivalTolerance;
            break;
        }
        const glm::vec3 reached = MoveToward(corner);
        const bool blocked = PlanarDistance(reached, corner) > kArrivalTolerance;
        position = reached;
        if (blocked) {
            // Off the planned line after a nudge, a wall can stand before the corner.
            planAgain_ = nudged_;
            break;
        }
        budget -= toCorner;
        ++nextCorner_;
    }
    position_ = position;
    if (nextCorner_ >= path_.corners.size()) {
        Arrive();
    } else {
        UpdateRemainingDistance();
    }
    return position;
}

}  // namespace wb
