#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace wb {

class Collider;
class Engine;
class GameObject;
class NavAgent;
class NavMesh;
class PathBlocker;
class Scene;
class WalkableArea;
struct SceneDef;

// The navigation mesh of the open scene, built from its walkable areas, the static box
// colliders standing on them and the path blockers. Advances the agents, steering each
// round the other agents' bodies rather than into them, keeps any character moved by code
// or root motion on the walkable surface, and slides characters that still meet apart
// (an agent closing in on the hero, say). For a scene loaded in the background the mesh is
// built on the loading thread, from the scene's data.
class NavigationSystem final : public EngineSystem {
  public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    // The mesh of the current scene (built on first use); null when the scene has no
    // walkable areas.
    NavMesh* mesh();
    // Tells meshes apart: a new scene's mesh may sit where the last one was freed.
    uint64_t meshSerial() const { return meshSerial_; }
    // Where a move from `from` toward `to` ends on the walkable surface: sliding along
    // walls, stopped by closed gates. Without a mesh, the move is not constrained.
    Vec3 ConstrainMove(Vec3 from, Vec3 to);

    void Animate() override;

    // Where root motion carries `object` from `from` toward `to`: as ConstrainMove, with a
    // PassageGuide on the object bending the walk through the opening it heads for.
    Vec3 RootMotion(GameObject& object, Vec3 from, Vec3 to);

    // How many meshes had to be built on the frame thread (for diagnostics and tests).
    int buildsOnFrameThread() const { return buildsOnFrameThread_; }

  private:
    friend class NavAgent;

    struct Prebuilt;
    struct Body;
    struct Spot;
    class BodyGrid;

    void Build();
    std::shared_ptr<void> BuildFromData(const SceneDef& scene) const;
    void Track(NavAgent& agent);
    void SyncBlockers();
    // Takes an agent's step unless it would walk into another agent's body: then it steps
    // round that body where there is room, or waits a moment for room.
    void StepAvoiding(NavAgent& agent, float dt);
    void SeparateCharacters();

    Engine& engine_;
    // Field defaults for reading scene data on the loading thread, made here on the
    // frame thread.
    std::unique_ptr<WalkableArea> floorDefaults_;
    std::unique_ptr<Collider> colliderDefaults_;
    std::unique_ptr<PathBlocker> blockerDefaults_;
    const Scene* builtFor_ = nullptr;
    std::unique_ptr<NavMesh> mesh_;
    std::vector<Ref<PathBlocker>> blockers_;
    std::vector<bool> blockerActive_;
    std::vector<Ref<NavAgent>> agents_;
    // Kept from frame to frame, so separating a crowd allocates nothing once warm.
    std::vector<Body> bodies_;
    std::unique_ptr<BodyGrid> grid_;
    uint64_t gridMesh_ = 0;  // the mesh the bodies in the grid stood on
    std::vector<const Spot*> nearby_;
    int buildsOnFrameThread_ = 0;
    uint64_t meshSerial_ = 0;
};

}  // namespace wb
