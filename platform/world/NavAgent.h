#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace wb {

class Collider;
class NavAgentPath;

// Walks its object along the navigation mesh toward a destination at `speed`, turning
// it to face where it goes. The remaining distance is the length of the path still
// ahead: exactly 0 once arrived (also at the end of a path that could not reach the
// destination), never a stale 0 right after a new destination.
class NavAgent final : public Component {
  public:
    float speed = 3.5f;
    bool updateRotation = true;

    // Projects the destination onto the mesh and plans at once; false when it is
    // nowhere near the mesh (the agent then counts as arrived).
    bool SetDestination(Vec3 destination);
    float remainingDistance() const;
    void Stop();
    void Resume();
    bool isStopped() const;

    void OnStart() override;
    ~NavAgent() override;

  private:
    friend class NavigationSystem;

    // Follows the mesh of the current scene; made when the agent first needs it, and
    // made again (planning to the same destination) on the next scene's mesh for an
    // agent kept alive across a change. Null, with the path dropped, when the scene has
    // no mesh.
    NavAgentPath* Path();
    void Advance(float dt);
    // Links the agent to its object's solid collider, which other agents then step round.
    void FindBody();
    // Slides the agent off its path to `to`, still facing the way it goes (a step round
    // another agent), and walks on from there.
    void Sidestep(Vec3 to);

    Ref<Collider> body_;
    std::unique_ptr<NavAgentPath> path_;
    uint64_t pathMesh_ = 0;  // which mesh the path was made on
    std::optional<Vec3> destination_;
    bool stopped_ = false;
    float waiting_ = 0.0f;  // for room to step, before it looks again (seconds)
    bool tracked_ = false;  // in the navigation system's list of agents to advance
};

}  // namespace wb
