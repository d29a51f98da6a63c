/*
 * Checks the settings, geometry and blockers, has Recast make polygons from them, and packs those
 * into a Detour mesh owned by a new NavMesh. Each stage reports failure as text with a null mesh,
 * and the first failure ends the build. Blocker order ties the stages together: the position in
 * the span decides which area number a blocker's polygons carry, so the same span goes to both the
 * polygon build and the finished mesh.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <cmath>
#include <unordered_set>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/navigation/NavPolyFlags.h"
#include "platform/navigation/RecastPolyMesh.h"

namespace wb {

namespace {

// Detour keeps a polygon's area in six bits; area 63 is the open floor.
constexpr size_t kMaxBlockers = RC_WALKABLE_AREA - 1;
// The size of the query's search node pool; a search that runs out can return only a partial path.
constexpr int kQueryNodes = 4096;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// Like the other two checks, returns an empty string when all is well. Radius and climb may be
// zero, while height, slope and cell sizes may not. Testing isfinite first rejects NaN and
// infinity.
std::string CheckSettings(const NavAgentSettings& settings) {
    auto positive = [](float value) { return std::isfinite(value) && value > 0.0f; };
    auto notNegative = [](float value) { return std::isfinite(value) && value >= 0.0f; };
    if (!notNegative(settings.radius)) return "agent radius must be zero or more";
    if (!positive(settings.height)) return "agent height must be more than zero";
    if (!notNegative(settings.maxClimb)) return "agent max climb must be zero or more";
    if (!positive(settings.maxSlopeDegrees) || settings.maxSlopeDegrees >= 90.0f) {
        return "agent max slope must be between 0 and 90 degrees";
    }
    if (!positive(settings.cellSize)) return "cell size must be more than zero";
    if (!positive(settings.cellHeight)) return "cell height must be more than zero";
    return {};
}

std::string CheckGeometry(const NavGeometry& geometry) {
    const auto& indices = geometry.Indices();
    if (indices.empty()) return "the level geometry has no triangles";
    // Checked before the indices are read, so that i / 3 below names a real triangle: index 7
    // belongs to triangle 2.
    if (indices.size() % 3 != 0) {
        return "the level geometry has " + std::to_string(indices.size()) +
               " indices, which is not a whole number of triangles";
    }
    const auto& vertices = geometry.Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!IsFinite(vertices[i])) {
            return "vertex " + std::to_string(i) +
                   " of the level geometry is not a number: " + Describe(vertices[i]);
        }
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        // The sign is tested first because a negative index cast to size_t would turn into a huge
        // number and hide the real cause.
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
            return "triangle " + std::to_string(i / 3) + " of the level geometry uses vertex " +
                   std::to_string(indices[i]) + ", but there are " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

std::string CheckBlockers(std::span<const NavBlocker> blockers) {
    if (blockers.size() > kMaxBlockers) {
        return std::to_string(blockers.size()) + " navigation blockers, but a mesh holds at most " +
               std::to_string(kMaxBlockers);
    }
    std::unordered_set<int32_t> ids;
    for (const NavBlocker& blocker : blockers) {
        const std::string name = "navigation blocker " + std::to_string(blocker.id);
        // Ids must be unique because NavMesh looks a blocker up by id and stops at the first
        // match.
        if (!ids.insert(blocker.id).second) return name + " appears more than once";
        // One NaN or infinite component makes the quaternion's length non-finite, so this single
        // test covers all four.
        if (!IsFinite(blocker.centre) || !IsFinite(blocker.halfExtents) ||
            !std::isfinite(glm::length(blocker.rotation))) {
            return name + " has a position, size or rotation that is not a number";
        }
        if (glm::length(blocker.rotation) == 0.0f) return name + " has a zero rotation";
        // Zero is allowed: a flat box still covers ground once it is grown by the agent radius.
        if (blocker.halfExtents.x < 0.0f || blocker.halfExtents.y < 0.0f ||
            blocker.halfExtents.z < 0.0f) {
            return name + " has a negative size " + Describe(blocker.halfExtents);
        }
    }
    return {};
}

// Must run before the Detour data is created, because the flags are copied into it. A polygon
// without this flag would be refused by every query; blocked flags are added later by the NavMesh
// constructor.
void MarkPolygonsWalkable(rcPolyMesh& polygons) {
    for (int i = 0; i < polygons.npolys; ++i) polygons.flags[i] = kNavPolyWalkable;
}

// The result points into the Recast meshes instead of copying them, so `recast` must stay alive
// and unchanged until dtCreateNavMeshData returns. Fields not set here stay zero, which means no
// off-mesh connections.
dtNavMeshCreateParams DetourParams(RecastPolyMesh& recast, const NavAgentSettings& settings) {
    const rcPolyMesh& polygons = recast.Polygons();
    const rcPolyMeshDetail& detail = recast.Detail();
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, not cells.
    params.walkableHeight = settings.height;
    params.walkableRadius = settings.radius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.cs = polygons.cs;
    params.ch = polygons.ch;
    // The tree lets nearest-polygon searches skip most of a large tile.
    params.buildBvTree = true;
    return params;
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavAgentSettings& settings) : settings_(settings) {}

NavBuildResult NavMeshBuilder::Build(const NavGeometry& geometry,
                                     std::span<const NavBlocker> blockers) const {
    // All three checks run before the loop starts, and the first problem in this order is the one
    // reported.
    for (const std::string& problem :
         {CheckSettings(settings_), CheckGeometry(geometry), CheckBlockers(blockers)}) {
        if (!problem.empty()) return {nullptr, problem};
    }
    RecastPolyMesh polygons;
    if (std::string failure = polygons.Build(geometry, blockers, settings_); !failure.empty()) {
        return {nullptr, failure};
    }
    return CreateMesh(polygons, blockers);
}

NavBuildResult NavMeshBuilder::CreateMesh(RecastPolyMesh& recast,
                                          std::span<const NavBlocker> blockers) const {
    rcPolyMesh& polygons = recast.Polygons();
    if (polygons.npolys == 0) {
        return {nullptr, "the level has no walkable surface for an agent of radius " +
                             std::to_string(settings_.radius) + " and height " +
                             std::to_string(settings_.height) +
                             " (floors must face up and be flatter than " +
                             std::to_string(settings_.maxSlopeDegrees) + " degrees)"};
    }
    // Polygons store vertex indices in 16 bits and 0xffff marks an empty slot, so 65534 vertices
    // is the most that fits.
    if (polygons.nverts >= 0xffff) {
        return {nullptr, "the navigation mesh has " + std::to_string(polygons.nverts) +
                             " vertices, more than one mesh can hold"};
    }
    MarkPolygonsWalkable(polygons);
    dtNavMeshCreateParams params = DetourParams(recast, settings_);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return {nullptr, "Detour could not turn the polygons into a navigation mesh"};
    }

    NavMesh::MeshPointer mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return {nullptr, "out of memory for the navigation mesh"};
    }
    // DT_TILE_FREE_DATA hands the buffer to the mesh only once init succeeds. Until then it
    // belongs to this function, which is why the failure paths free it and the later ones do not.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return {nullptr, "Detour refused the navigation mesh data"};
    }
    NavMesh::QueryPointer query(dtAllocNavMeshQuery());
    // Returning here releases the mesh, and its data with it, through the smart pointer.
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        return {nullptr, "out of memory for navigation queries"};
    }

    std::vector<NavMesh::Blocker> meshBlockers;
    // Keeps the span's order, since entry i must match area i + 1. The polygon lists start empty
    // and are filled by the NavMesh constructor.
    for (const NavBlocker& blocker : blockers)
        meshBlockers.push_back({blocker.id, blocker.active, {}});
    // The constructor is private and open to this class as a friend, so make_unique could not call
    // it. Moving the pointers leaves the mesh at the same address, so the query's link to it
    // holds.
    return {std::unique_ptr<NavMesh>(
                new NavMesh(std::move(mesh), std::move(query), std::move(meshBlockers), settings_)),
            {}};
}

}  // namespace wb
