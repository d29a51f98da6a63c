#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"

namespace wb {

// One character's way to its destination over a NavMesh, which must outlive it. The owner
// feeds in where the character is each frame and writes back where Advance puts it.
// Remaining distance is measured along the path, is correct as soon as a destination is set,
// and is exactly 0 once the character stands at the end of its path, also when that end is
// only the closest reachable point to the destination.
class NavAgentPath {
  public:
    // How far from the mesh a destination may lie and still be walked to its nearest point.
    static constexpr glm::vec3 kDestinationSearchExtents{5.0f, 2.0f, 5.0f};
    // Closer than this to the end of the path counts as being there.
    static constexpr float kArrivalTolerance = 0.01f;

    explicit NavAgentPath(NavMesh& mesh);

    // Plans from `from` at once. Returns false when the destination is nowhere near the mesh;
    // the agent then has nowhere to go and counts as arrived.
    bool SetDestination(glm::vec3 from, glm::vec3 destination);
    void ClearDestination();
    // The character was moved by something else (root motion, a knock-back, a teleport):
    // plan again from there. A nudge of a few decimetres keeps the path, walking on toward
    // its next corner, until a wall stands in the way.
    void SyncTo(glm::vec3 position);
    // Someone pushes the character from `from` (where this path last put it) toward `to`:
    // it slides there along the surface from the polygon it stands on and walks on from
    // there, as after any nudge. Nothing when `from` is not where the path has it.
    std::optional<glm::vec3> Push(glm::vec3 from, glm::vec3 to);
    // Moves at most speed * dt along the path and returns the new position. Plans again first
    // if the character was moved or a blocker opened or closed since the last call.
    glm::vec3 Advance(glm::vec3 currentPosition, float speed, float dt);

    // A stopped agent keeps its path but Advance leaves the character where it is.
    void Stop() { stopped_ = true; }
    void Resume() { stopped_ = false; }
    bool IsStopped() const { return stopped_; }

    float RemainingDistance() const { return remainingDistance_; }
    bool HasDestination() const { return requestedDestination_.has_value(); }
    bool HasArrived() const { return arrived_; }
    // The destination cannot be reached; the path ends at the closest point that can.
    bool IsPathPartial() const { return path_.partial; }
    // The character is not near the mesh, so no path could be planned.
    bool IsOffMesh() const { return HasDestination() && !arrived_ && path_.Empty(); }
    // The destination as projected onto the mesh.
    std::optional<glm::vec3> Destination() const { return destination_; }
    // The corners still ahead, the last one being the end of the path.
    std::span<const glm::vec3> RemainingCorners() const;

  private:
    void Plan();
    void Arrive();
    // Nudged a little off the end of its path after arriving: it heads back there, planning
    // again only if a wall stands in the way. False when there is no path to go back along.
    bool WalkBackToEnd();
    void UpdateRemainingDistance();
    void SetPosition(glm::vec3 position);
    glm::vec3 Walk(float distance);
    // One slide of position_ toward `target`, starting from the polygon already known.
    glm::vec3 MoveToward(glm::vec3 target);

    NavMesh* mesh_;
    glm::vec3 reportedPosition_{0.0f};  // as the owner last gave or got it
    glm::vec3 position_{0.0f};          // the same, on the mesh
    uint32_t polygon_ = 0;              // under position_; 0 when not on the mesh
    std::optional<glm::vec3> requestedDestination_;
    std::optional<glm::vec3> destination_;
    NavPath path_;
    size_t nextCorner_ = 0;
    float remainingDistance_ = 0.0f;
    bool arrived_ = true;
    bool stopped_ = false;
    uint32_t plannedBlockerRevision_ = 0;
    bool nudged_ = false;     // walking a path planned from before a small push
    bool planAgain_ = false;  // that path ran into a wall: plan from here next time
};

}  // namespace wb
