#include "platform/navigation/RecastPolyMesh.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <Recast.h>

#include "platform/navigation/NavBlockerFootprint.h"
#include "platform/navigation/NavSolidFill.h"

namespace wb {

namespace {

// One Recast polygon mesh is a single grid; beyond this the heightfield alone would take
// hundreds of megabytes, which is never a level and always a unit mistake.
constexpr int kMaxGridCells = 2048;
constexpr int kVertsPerPolygon = 6;  // what Detour stores per polygon
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kEdgeError = 1.3f;
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kBoundsMarginCells = 2.0f;

// Keeps Recast's error messages so a failed build can say why.
class RecastLog : public rcContext {
  public:
    RecastLog() : rcContext(true) { enableTimer(false); }
    const std::string& Errors() const { return errors_; }

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors_.empty()) errors_ += "; ";
        errors_.append(message, static_cast<size_t>(length));
    }

  private:
    std::string errors_;
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContourDeleter {
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
};

rcConfig MakeConfig(const std::vector<float>& vertices, const NavAgentSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlopeDegrees;
    config.walkableHeight = static_cast<int>(std::ceil(settings.height / settings.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / settings.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(settings.radius / settings.cellSize));
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / settings.cellSize);
    config.maxSimplificationError = kEdgeError;
    config.minRegionArea = kMinRegionCells;
    config.mergeRegionArea = kMergeRegionCells;
    config.maxVertsPerPoly = kVertsPerPolygon;
    config.detailSampleDist = kDetailSampleCells * settings.cellSize;
    config.detailSampleMaxError = settings.cellHeight;
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), config.bmin, config.bmax);
    // A margin of cells keeps even a lone wall of no depth on a grid of some size.
    for (int axis : {0, 2}) {
        config.bmin[axis] -= kBoundsMarginCells * config.cs;
        config.bmax[axis] += kBoundsMarginCells * config.cs;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

std::string CheckGridSize(const rcConfig& config) {
    const float verticalCells = (config.bmax[1] - config.bmin[1]) / config.ch;
    if (config.width <= kMaxGridCells && config.height <= kMaxGridCells &&
        verticalCells < static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        return {};
    }
    return "the level spans " + std::to_string(config.bmax[0] - config.bmin[0]) + " x " +
           std::to_string(config.bmax[1] - config.bmin[1]) + " x " +
           std::to_string(config.bmax[2] - config.bmin[2]) + " units, which at cell size " +
           std::to_string(config.cs) + " and cell height " + std::to_string(config.ch) +
           " is more than one navigation grid of " + std::to_string(kMaxGridCells) + " x " +
           std::to_string(kMaxGridCells) + " x " + std::to_string(RC_SPAN_MAX_HEIGHT) +
           " cells holds";
}

std::vector<unsigned char> TriangleAreas(const NavGeometry& geometry,
                                         const std::vector<float>& vertices, const rcConfig& config,
                                         rcContext& context) {
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(),
                            static_cast<int>(vertices.size() / 3), geometry.Indices().data(),
                            triangleCount, areas.data());
    for (size_t i = 0; i < areas.size(); ++i) {
        if (geometry.Surfaces()[i] == NavSurface::Never) areas[i] = RC_NULL_AREA;
    }
    return areas;
}

void MarkBlockers(std::span<const NavBlocker> blockers, const NavAgentSettings& settings,
                  rcContext& context, rcCompactHeightfield& field) {
    for (size_t i = 0; i < blockers.size(); ++i) {
        std::vector<float> footprint;
        for (glm::vec2 point : NavBlockerFootprint(blockers[i], settings.radius)) {
            footprint.insert(footprint.end(), {point.x, 0.0f, point.y});
        }
        // A gate resting on the floor must cover the floor even if its box starts a little
        // above it.
        const glm::vec2 heights = NavBlockerHeightRange(blockers[i]);
        rcMarkConvexPolyArea(&context, footprint.data(), static_cast<int>(footprint.size() / 3),
                             heights.x - settings.maxClimb, heights.y,
                             static_cast<unsigned char>(i + 1), field);
    }
}

std::string Failure(std::string_view step, const RecastLog& log) {
    std::string message = "building the navigation mesh failed while " + std::string(step);
    if (!log.Errors().empty()) message += ": " + log.Errors();
    return message;
}

}  // namespace

void RecastPolyMesh::PolyMeshDeleter::operator()(rcPolyMesh* mesh) const {
    rcFreePolyMesh(mesh);
}
void RecastPolyMesh::DetailDeleter::operator()(rcPolyMeshDetail* detail) const {
    rcFreePolyMeshDetail(detail);
}

RecastPolyMesh::RecastPolyMesh() = default;
RecastPolyMesh::~RecastPolyMesh() = default;

std::string RecastPolyMesh::Build(const NavGeometry& geometry, std::span<const NavBlocker> blockers,
                                  const NavAgentSettings& settings) {
    RecastLog log;
    std::vector<float> vertices;
    vertices.reserve(geometry.Vertices().size() * 3);
    for (glm::vec3 vertex : geometry.Vertices())
        vertices.insert(vertices.end(), {vertex.x, vertex.y, vertex.z});

    const rcConfig config = MakeConfig(vertices, settings);
    if (std::string tooLarge = CheckGridSize(config); !tooLarge.empty()) return tooLarge;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("creating the height field", log);
    }
    const std::vector<unsigned char> areas = TriangleAreas(geometry, vertices, config, log);
    if (!rcRasterizeTriangles(&log, vertices.data(), static_cast<int>(vertices.size() / 3),
                              geometry.Indices().data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, config.walkableClimb)) {
        return Failure("rasterising the triangles", log);
    }
    for (const NavSolidBox& box : geometry.SolidBoxes()) {
        if (!FillSolidBox(log, *solid, box, config.walkableClimb)) {
            return Failure("filling solid boxes", log);
        }
    }
    rcFilterLowHangingWalkableObstacles(&log, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&log, config.walkableHeight, config.walkableClimb,
                                             *solid, *field)) {
        return Failure("compacting the height field", log);
    }
    solid.reset();
    if (!rcErodeWalkableArea(&log, config.walkableRadius, *field)) {
        return Failure("shrinking the walkable area by the agent radius", log);
    }
    MarkBlockers(blockers, settings, log, *field);
    // Monotone partitioning is one sweep, where a distance field and watershed cost half the
    // bake of a large level; its polygons are longer and thinner, which paths pulled
    // straight through them do not mind.
    if (!rcBuildRegionsMonotone(&log, *field, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Failure("dividing the walkable area into regions", log);
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&log, *field, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return Failure("tracing the region outlines", log);
    }
    polygons_.reset(rcAllocPolyMesh());
    if (!polygons_ || !rcBuildPolyMesh(&log, *contours, config.maxVertsPerPoly, *polygons_)) {
        return Failure("building polygons", log);
    }
    detail_.reset(rcAllocPolyMeshDetail());
    if (!detail_ || !rcBuildPolyMeshDetail(&log, *polygons_, *field, config.detailSampleDist,
                                           config.detailSampleMaxError, *detail_)) {
        return Failure("sampling polygon heights", log);
    }
    return {};
}

}  // namespace wb
