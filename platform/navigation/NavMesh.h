#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wb {

// The walkable surface of a level for one agent size, with the level's blockers switchable
// at run time. Made by NavMeshBuilder. Queries keep scratch state, so one mesh serves one
// thread at a time; separate meshes are independent.
class NavMesh {
  public:
    // A point on the open surface with the polygon it lies on.
    struct Spot {
        uint32_t polygon = 0;
        glm::vec3 point{0.0f};
    };

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point on the open surface, among the polygons that reach into the box of
    // half sizes `searchExtents` around `point` (so it can lie a little outside that box).
    std::optional<glm::vec3> Project(glm::vec3 point, glm::vec3 searchExtents);
    // Both ends are first projected within SearchExtents().
    NavPath FindPath(glm::vec3 from, glm::vec3 to);
    // Moves from `from` towards `to` sliding along walls and closed blockers, as a body pushed
    // that way would: it never goes round an obstacle. The result is always on the open
    // surface. A `from` that is not near the mesh is returned unchanged.
    glm::vec3 MoveAlongSurface(glm::vec3 from, glm::vec3 to);
    // The same from a spot this mesh gave (by Locate or an earlier move), which spares the
    // search for where `from` is; valid until a blocker opens or closes.
    Spot MoveAlongSurface(const Spot& from, glm::vec3 to);
    // Where a character at `point` stands on the surface, within SearchExtents().
    std::optional<Spot> Locate(glm::vec3 point) const;

    // How far a straight walk over the surface from `from` toward `to` gets before a wall or
    // a closed blocker stops it.
    struct RayHit {
        float fraction = 1.0f;   // of the way to `to`; 1 when nothing is in the way
        glm::vec3 normal{0.0f};  // of the wall met, pointing back along the ray
        bool blocked() const { return fraction < 1.0f; }
    };
    RayHit Raycast(const Spot& from, glm::vec3 to) const;

    // Returns false for an id the mesh was not built with.
    bool SetBlockerActive(int32_t id, bool active);
    bool IsBlockerActive(int32_t id) const;
    // Changes whenever a blocker opens or closes, so agents know to plan again.
    uint32_t BlockerRevision() const { return blockerRevision_; }

    const NavAgentSettings& AgentSettings() const { return settings_; }
    // How far from the surface a character's position may be and still count as on it.
    glm::vec3 SearchExtents() const;
    int PolygonCount() const;

  private:
    friend class NavMeshBuilder;

    struct Blocker {
        int32_t id = 0;
        bool active = false;
        std::vector<uint32_t> polygons;
    };
    using NearestPolygon = Spot;
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    using MeshPointer = std::unique_ptr<dtNavMesh, MeshDeleter>;
    using QueryPointer = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

    // Blocker i owns the polygons of area i + 1.
    NavMesh(MeshPointer mesh, QueryPointer query, std::vector<Blocker> blockers,
            const NavAgentSettings& settings);

    void CollectBlockerPolygons();
    void MeasureFlatPolygons();
    // Where a move ends that stays inside the polygon it starts on, which no wall or other
    // polygon can stand in the way of (polygons are convex); nullopt when it leaves it.
    std::optional<Spot> MoveWithinPolygon(const Spot& from, glm::vec3 to) const;
    void ApplyFlags(const Blocker& blocker);
    std::optional<NearestPolygon> FindNearest(glm::vec3 point, glm::vec3 searchExtents) const;
    NearestPolygon Slide(const NearestPolygon& start, glm::vec3 to) const;
    glm::vec3 SurfacePoint(uint32_t polygon, glm::vec3 point) const;
    std::optional<size_t> BlockerIndex(int32_t id) const;

    MeshPointer mesh_;
    QueryPointer query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<Blocker> blockers_;
    NavAgentSettings settings_;
    uint32_t blockerRevision_ = 0;
    // The height of each polygon of the tile that is level (its detail mesh too), NaN for one
    // that is not: a character on a level floor needs no search of the detail triangles.
    std::vector<float> flatHeights_;
    std::vector<uint32_t> corridor_;
    std::vector<float> corners_;
};

}  // namespace wb
