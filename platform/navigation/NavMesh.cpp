/*
 * Answers walking queries over one Detour mesh: nearest point, path, slide along the surface and
 * ray. Queries given bare world points first go through FindNearest, which finds a polygon and the
 * point on it; those given a Spot skip that search. The constructor gathers each blocker's
 * polygons, so switching a blocker later only rewrites their flags, which the shared filter reads
 * on the next search. The revision count raised by a switch is how NavAgentPath learns that its
 * path may be stale. FindPath writes into buffers kept in the object, so two calls on one mesh
 * must not overlap.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vec2.hpp>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavPolyFlags.h"

namespace wb {

// References are stored as uint32_t and their addresses handed straight to Detour, which would
// write past them if its own type were 64 bits wide.
static_assert(std::is_same_v<dtPolyRef, uint32_t>, "Detour must use 32-bit polygon references");

namespace {

// Long enough for any path across a single-grid level.
constexpr size_t kMaxCorridorPolygons = 1024;
// A path that needs more corners than this is cut there and reported as partial.
constexpr size_t kMaxCorners = 256;
// Slide takes the last recorded polygon as the one it ended on, so the record has to hold the
// whole walk of one short slide.
constexpr int kMaxMoveVisited = 32;
// Past this a move is no character's and gets coarser slides instead of more of them.
constexpr float kMaxSlides = 256.0f;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The pointer leads into the vector passed in, so it is good only as long as that vector lives.
const float* Raw(const glm::vec3& v) {
    return glm::value_ptr(v);
}

}  // namespace

// Detour allocates these objects with its own allocator, so they go back through its free
// functions and not through delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh(MeshPointer mesh, QueryPointer query, std::vector<Blocker> blockers,
                 const NavAgentSettings& settings)
    : mesh_(std::move(mesh)),
      query_(std::move(query)),
      filter_(std::make_unique<dtQueryFilter>()),
      blockers_(std::move(blockers)),
      settings_(settings),
      corridor_(kMaxCorridorPolygons),
      corners_(kMaxCorners * 3) {
    // A polygon passes when it has an included flag and no excluded one, so the blocked flag wins
    // over the walkable flag on a closed blocker.
    filter_->setIncludeFlags(kNavPolyWalkable);
    filter_->setExcludeFlags(kNavPolyBlocked);
    // Must run before the ApplyFlags loop below, which would otherwise find empty polygon lists
    // and leave closed blockers open.
    CollectBlockerPolygons();
    MeasureFlatPolygons();
    for (const Blocker& blocker : blockers_) ApplyFlags(blocker);
}

// Defined here because destroying the owned filter needs Detour's complete type.
NavMesh::~NavMesh() = default;

// Only polygons the filter accepts are searched, so a point under a closed blocker lands on open
// ground beside it, or nowhere if none is within reach.
std::optional<glm::vec3> NavMesh::Project(glm::vec3 point, glm::vec3 searchExtents) {
    const auto nearest = FindNearest(point, searchExtents);
    if (!nearest) return std::nullopt;
    return nearest->point;
}

// Both ends are first snapped to the mesh. The path comes back empty when either end is too far
// from it or a search fails.
NavPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to) {
    const auto start = FindNearest(from, SearchExtents());
    const auto end = FindNearest(to, SearchExtents());
    if (!start || !end) return {};

    int corridorSize = 0;
    const dtStatus status = query_->findPath(start->polygon, end->polygon, Raw(start->point),
                                             Raw(end->point), filter_.get(), corridor_.data(),
                                             &corridorSize, static_cast<int>(corridor_.size()));
    if (dtStatusFailed(status) || corridorSize == 0) return {};

    NavPath path;
    const uint32_t last = corridor_[static_cast<size_t>(corridorSize) - 1];
    // The second test also catches a corridor cut off because its buffer was full: its last
    // polygon is then not the goal's.
    path.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != end->polygon;
    // A partial corridor stops short of the target: aim for the closest point it reaches.
    const glm::vec3 endPoint = path.partial ? SurfacePoint(last, end->point) : end->point;

    int cornerCount = 0;
    const dtStatus straight = query_->findStraightPath(
        Raw(start->point), Raw(endPoint), corridor_.data(), corridorSize, corners_.data(), nullptr,
        nullptr, &cornerCount, static_cast<int>(kMaxCorners));
    if (dtStatusFailed(straight) || cornerCount == 0) return {};
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) path.partial = true;

    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (size_t i = 0; i < static_cast<size_t>(cornerCount); ++i) {
        path.corners.emplace_back(corners_[i * 3], corners_[i * 3 + 1], corners_[i * 3 + 2]);
    }
    return path;
}

glm::vec3 NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to) {
    const auto start = FindNearest(from, SearchExtents());
    if (!start) return from;
    return MoveAlongSurface(*start, to).point;
}

// With the default settings a slide is at most 0.4 long, so a push of 1.0 becomes ceil(2.5) = 3
// slides of a third each. Every slide starts where the one before ended but keeps the same offset,
// so a wall met on the way deflects the rest. A push with no ground length still counts as one
// slide, which keeps the division valid.
NavMesh::Spot NavMesh::MoveAlongSurface(const Spot& from, glm::vec3 to) {
    if (!IsFinite(to)) return from;
    // Most steps of a walk or a push end on the polygon they start on, where Detour's search
    // of the neighbourhood would find nothing more.
    if (const auto within = MoveWithinPolygon(from, to)) return *within;
    // Detour searches a circle around the whole move, and a long move can come out on the far
    // side of an obstacle inside it; short slides along the same push cannot.
    const glm::vec3 push = to - from.point;
    const float length = glm::length(glm::vec2(push.x, push.z));
    const float maxSlide = std::max(settings_.radius, 4.0f * settings_.cellSize);
    const int slides = static_cast<int>(std::clamp(std::ceil(length / maxSlide), 1.0f, kMaxSlides));
    Spot at = from;
    for (int i = 0; i < slides; ++i) at = Slide(at, at.point + push / static_cast<float>(slides));
    return at;
}

std::optional<NavMesh::Spot> NavMesh::Locate(glm::vec3 point) const {
    return FindNearest(point, SearchExtents());
}

NavMesh::RayHit NavMesh::Raycast(const Spot& from, glm::vec3 to) const {
    RayHit hit;
    if (!IsFinite(to)) return hit;
    float t = 0.0f;
    int visitedCount = 0;
    dtPolyRef visited[kMaxMoveVisited];
    const dtStatus status =
        query_->raycast(from.polygon, Raw(from.point), Raw(to), filter_.get(), &t,
                        glm::value_ptr(hit.normal), visited, &visitedCount, kMaxMoveVisited);
    // A ray crossing more polygons than the record holds still reports where it stopped.
    if (dtStatusFailed(status)) return hit;
    // Detour reports a huge t when nothing stops the ray, so the fraction keeps its default. A t
    // of 0.25 on a ray 4 long means an edge 1 away.
    if (t >= 1.0f) return hit;
    hit.fraction = std::max(t, 0.0f);
    // Which way an edge's normal points depends on the polygon's winding: face it back.
    if (glm::dot(hit.normal, to - from.point) > 0.0f) hit.normal = -hit.normal;
    return hit;
}

bool NavMesh::SetBlockerActive(int32_t id, bool active) {
    const auto index = BlockerIndex(id);
    if (!index) return false;
    Blocker& blocker = blockers_[*index];
    // Setting the state it already has leaves the revision alone, so agents do not plan again for
    // nothing.
    if (blocker.active != active) {
        blocker.active = active;
        ApplyFlags(blocker);
        ++blockerRevision_;
    }
    return true;
}

bool NavMesh::IsBlockerActive(int32_t id) const {
    const auto index = BlockerIndex(id);
    return index && blockers_[*index].active;
}

// The default agent gets 1.0 to each side and 0.9 up and down, as these are half sizes of the
// search box.
glm::vec3 NavMesh::SearchExtents() const {
    // Wide enough to find the surface from inside a closed blocker's grown footprint, low
    // enough not to reach the top of a nearby crate or the floor above.
    const float horizontal = std::max(1.0f, 2.5f * settings_.radius);
    const float vertical = std::max(0.5f * settings_.height, settings_.maxClimb);
    return {horizontal, vertical, horizontal};
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
}

void NavMesh::CollectBlockerPolygons() {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr) return;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const size_t area = tile->polys[i].getArea();
        // Area n belongs to blockers_[n - 1]: with two blockers, areas 1 and 2 are theirs, and 0
        // or 3 is other ground. The order of blockers_ must therefore match the area numbers in
        // the mesh.
        if (area >= 1 && area <= blockers_.size()) {
            // A polygon reference is the tile's base with the polygon's index in the low bits.
            blockers_[area - 1].polygons.push_back(base | static_cast<dtPolyRef>(i));
        }
    }
}

void NavMesh::MeasureFlatPolygons() {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    if (tile == nullptr || tile->header == nullptr) return;
    // Level within a tenth of a millimetre, far below what a character's height shows.
    constexpr float kLevel = 1e-4f;
    // NaN marks a polygon that is not level, or not ground, and sends MoveWithinPolygon to the
    // full height lookup.
    flatHeights_.assign(static_cast<size_t>(tile->header->polyCount),
                        std::numeric_limits<float>::quiet_NaN());
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        float low = std::numeric_limits<float>::infinity();
        float high = -low;
        auto take = [&](const float* vertex) {
            low = std::min(low, vertex[1]);
            high = std::max(high, vertex[1]);
        };
        for (int v = 0; v < poly.vertCount; ++v) take(&tile->verts[poly.verts[v] * 3]);
        // Detail vertices can rise or dip between level corners, so the outline alone does not
        // prove a polygon flat.
        if (tile->detailMeshes != nullptr) {
            const dtPolyDetail& detail = tile->detailMeshes[i];
            for (unsigned v = 0; v < detail.vertCount; ++v)
                take(&tile->detailVerts[(detail.vertBase + v) * 3]);
        }
        if (high - low <= kLevel) flatHeights_[static_cast<size_t>(i)] = 0.5f * (low + high);
    }
}

// An empty result is no failure: it tells MoveAlongSurface that the move leaves this polygon and
// needs real slides.
std::optional<NavMesh::Spot> NavMesh::MoveWithinPolygon(const Spot& from, glm::vec3 to) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(from.polygon, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND) {
        return std::nullopt;
    }
    float outline[DT_VERTS_PER_POLYGON * 3];
    for (int v = 0; v < poly->vertCount; ++v) {
        std::copy_n(&tile->verts[poly->verts[v] * 3], 3, &outline[v * 3]);
    }
    // The same test Detour's own move makes for the end of a move.
    if (!dtPointInPolygon(Raw(to), outline, poly->vertCount)) return std::nullopt;
    const dtNavMesh& mesh = *mesh_;
    const size_t index = mesh.decodePolyIdPoly(from.polygon);
    // The heights are indexed by polygon within tile 0, so an index from another tile would read
    // the wrong entry.
    if (tile == mesh.getTile(0) && index < flatHeights_.size() &&
        !std::isnan(flatHeights_[index])) {
        return Spot{from.polygon, {to.x, flatHeights_[index], to.z}};
    }
    return Spot{from.polygon, SurfacePoint(from.polygon, to)};
}

void NavMesh::ApplyFlags(const Blocker& blocker) {
    // setPolyFlags replaces all the flags, so the walkable flag has to be written again in both
    // states.
    const uint16_t flags = blocker.active ? kNavPolyWalkable | kNavPolyBlocked : kNavPolyWalkable;
    for (uint32_t polygon : blocker.polygons) mesh_->setPolyFlags(polygon, flags);
}

std::optional<NavMesh::NearestPolygon> NavMesh::FindNearest(glm::vec3 point,
                                                            glm::vec3 searchExtents) const {
    if (!IsFinite(point) || !IsFinite(searchExtents)) return std::nullopt;
    NearestPolygon nearest;
    const glm::vec3 extents = glm::abs(searchExtents);
    const dtStatus status = query_->findNearestPoly(
        Raw(point), Raw(extents), filter_.get(), &nearest.polygon, glm::value_ptr(nearest.point));
    // Detour also reports success when nothing lies in the box, and leaves the reference 0.
    if (dtStatusFailed(status) || nearest.polygon == 0) return std::nullopt;
    return nearest;
}

NavMesh::NearestPolygon NavMesh::Slide(const NearestPolygon& start, glm::vec3 to) const {
    glm::vec3 result{0.0f};
    dtPolyRef visited[kMaxMoveVisited];
    int visitedCount = 0;
    const dtStatus status =
        query_->moveAlongSurface(start.polygon, Raw(start.point), Raw(to), filter_.get(),
                                 glm::value_ptr(result), visited, &visitedCount, kMaxMoveVisited);
    if (dtStatusFailed(status) || visitedCount == 0) return start;
    // The slide can end exactly on a polygon edge, where a plain height lookup fails.
    const uint32_t polygon = visited[visitedCount - 1];
    // Detour's slide does not fit its result to the surface height, so the height is looked up on
    // the polygon reached.
    return {polygon, SurfacePoint(polygon, result)};
}

glm::vec3 NavMesh::SurfacePoint(uint32_t polygon, glm::vec3 point) const {
    // Starting from the input means a failed lookup gives the point back unchanged.
    glm::vec3 closest = point;
    query_->closestPointOnPoly(polygon, Raw(point), glm::value_ptr(closest), nullptr);
    return closest;
}

// With duplicate ids the first blocker is the one found, and later ones cannot be switched.
std::optional<size_t> NavMesh::BlockerIndex(int32_t id) const {
    for (size_t i = 0; i < blockers_.size(); ++i) {
        if (blockers_[i].id == id) return i;
    }
    return std::nullopt;
}

}  // namespace wb
