#pragma once

#include <memory>

#include "platform/Engine.h"

namespace wb {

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

    ~NavAgent() override;

  private:
    friend class NavigationSystem;

    // Follows the mesh of the current scene; made when the agent first needs it.
    NavAgentPath* Path();
    void Advance(float dt);

    std::unique_ptr<NavAgentPath> path_;
    const void* pathMesh_ = nullptr;
    bool stopped_ = false;
};

}  // namespace wb
