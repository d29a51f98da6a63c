/*
 * Turns level geometry into the polygon mesh and height detail mesh that a Detour mesh is made
 * from. Build derives one grid configuration for the whole level, refuses a level that exceeds the
 * grid limits, and classifies the triangles once. A small level then goes through BuildTile in a
 * single pass, while a larger one goes through BuildTiled, which runs BuildTile for each square on
 * several threads and merges the results. Squares share only read-only input, and each has its own
 * output slot and log. Failures travel up as text, with an empty string meaning success.
 */
#include "platform/navigation/RecastPolyMesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include <Recast.h>

#include "platform/navigation/NavBlockerFootprint.h"
#include "platform/navigation/NavGridLimits.h"
#include "platform/navigation/NavSolidFill.h"

namespace wb {

namespace {

constexpr int kMaxGridCells = kMaxNavGridCells;
constexpr int kVertsPerPolygon = 6;  // what Detour stores per polygon
// In world units, as MakeConfig divides it by the cell size. The edge error below is already in
// cells, and the two region sizes are areas in cells, so their real size changes with the cell
// size.
constexpr float kMaxEdgeLength = 12.0f;
constexpr float kEdgeError = 1.3f;
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kBoundsMarginCells = kNavBoundsMarginCells;
// Past this many cells a side a level is built in squares of this size.
constexpr int kTileCells = 256;

// Keeps Recast's error messages so a failed build can say why.
class RecastLog : public rcContext {
  public:
    // The base constructor's argument switches logging and timing on together, and only the log is
    // wanted here.
    RecastLog() : rcContext(true) { enableTimer(false); }
    const std::string& Errors() const { return errors_; }

  protected:
    // Warnings and progress messages are dropped. Several errors from one run are joined with "; "
    // in the order they came.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors_.empty()) errors_ += "; ";
        errors_.append(message, static_cast<size_t>(length));
    }

  private:
    std::string errors_;
};

// Recast objects come from Recast's own allocator, so they must go back through its matching free
// function, never through plain delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContourDeleter {
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
};

// Converts agent sizes to whole cells, rounding so the mesh never promises more than the agent can
// do: height and radius go up, climb goes down. With cells 0.2 high, a height of 1.9 becomes 10
// cells and a climb of 0.5 becomes 2.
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
    // Needs at least one vertex, because the bounds start from the first one.
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), config.bmin, config.bmax);
    // Only the ground axes get a margin; the vertical bounds stay tight around the geometry.
    for (int axis : {0, 2}) {
        config.bmin[axis] -= kBoundsMarginCells * config.cs;
        config.bmax[axis] += kBoundsMarginCells * config.cs;
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Runs before any grid is allocated. The vertical limit is Recast's own: a span stores its height
// in a fixed number of bits, so the cell count must stay below RC_SPAN_MAX_HEIGHT.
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
                                         const std::vector<float>& vertices,
                                         const rcConfig& config) {
    RecastLog context;
    const int triangleCount = static_cast<int>(geometry.TriangleCount());
    // Starting from "no area" matters, since the marking call writes only the triangles that are
    // flat enough and leaves the others untouched.
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(),
                            static_cast<int>(vertices.size() / 3), geometry.Indices().data(),
                            triangleCount, areas.data());
    // Runs after the slope test so that Never wins even on level ground. Surfaces are matched to
    // triangles by index.
    for (size_t i = 0; i < areas.size(); ++i) {
        if (geometry.Surfaces()[i] == NavSurface::Never) areas[i] = RC_NULL_AREA;
    }
    return areas;
}

// Gives blocker i the area i + 1, as 0 means unwalkable. Ids must stay below RC_WALKABLE_AREA
// (63), which marks ordinary floor. Cells that are already unwalkable stay so, and where two
// footprints overlap the later blocker takes the cells.
void MarkBlockers(std::span<const NavBlocker> blockers, const NavAgentSettings& settings,
                  rcContext& context, rcCompactHeightfield& field) {
    for (size_t i = 0; i < blockers.size(); ++i) {
        std::vector<float> footprint;
        for (glm::vec2 point : NavBlockerFootprint(blockers[i], settings.radius)) {
            // The zero height is a filler: the marking call reads x and z here and takes its
            // vertical range separately.
            footprint.insert(footprint.end(), {point.x, 0.0f, point.y});
        }
        // A gate resting on the floor must cover the floor even if its box starts a little
        // above it.
        const glm::vec2 heights = NavBlockerHeightRange(blockers[i]);
        // Lowering the bottom by the climb height does this: a box starting at 0.3 with a climb of
        // 0.5 marks from -0.2, which includes a floor at 0.
        rcMarkConvexPolyArea(&context, footprint.data(), static_cast<int>(footprint.size() / 3),
                             heights.x - settings.maxClimb, heights.y,
                             static_cast<unsigned char>(i + 1), field);
    }
}

// `step` has to read on from "failed while", as in "building polygons".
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
    std::vector<float> vertices;
    vertices.reserve(geometry.Vertices().size() * 3);
    for (glm::vec3 vertex : geometry.Vertices())
        vertices.insert(vertices.end(), {vertex.x, vertex.y, vertex.z});

    const rcConfig config = MakeConfig(vertices, settings);
    if (std::string tooLarge = CheckGridSize(config); !tooLarge.empty()) return tooLarge;
    // Input refers to the local vertices rather than copying them. That holds because BuildTiled
    // joins its threads before it returns.
    const Input input{geometry, vertices, TriangleAreas(geometry, vertices, config), blockers,
                      settings};
    if (config.width <= kTileCells && config.height <= kTileCells) {
        Tile whole;
        if (std::string failure = BuildTile(input, config, whole); !failure.empty()) return failure;
        polygons_ = std::move(whole.polygons);
        detail_ = std::move(whole.detail);
        return {};
    }
    return BuildTiled(input, config);
}

std::string RecastPolyMesh::BuildTiled(const Input& input, const rcConfig& config) {
    // A large level is cut into squares built side by side on a few threads, each with a
    // border as wide as erosion reaches so their edges agree, then merged into one mesh.
    const int columns = (config.width + kTileCells - 1) / kTileCells;
    // Rounds up, so 600 cells need 3 squares and the last one reaches past the level's bounds.
    const int rows = (config.height + kTileCells - 1) / kTileCells;
    std::vector<rcConfig> configs;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            rcConfig tile = config;
            // The border is added on both sides: a radius of 2 cells gives a border of 5 and a
            // grid of 266 cells. The vertical bounds are left as they are, so heights mean the
            // same in all squares.
            tile.borderSize = config.walkableRadius + 3;
            tile.width = kTileCells + 2 * tile.borderSize;
            tile.height = kTileCells + 2 * tile.borderSize;
            const float size = static_cast<float>(kTileCells) * config.cs;
            const float border = static_cast<float>(tile.borderSize) * config.cs;
            tile.bmin[0] = config.bmin[0] + static_cast<float>(column) * size - border;
            tile.bmin[2] = config.bmin[2] + static_cast<float>(row) * size - border;
            tile.bmax[0] = config.bmin[0] + static_cast<float>(column + 1) * size + border;
            tile.bmax[2] = config.bmin[2] + static_cast<float>(row + 1) * size + border;
            configs.push_back(tile);
        }
    }
    // Sized up front so that each worker writes only to its own slots, without a lock and without
    // the vectors moving.
    std::vector<Tile> tiles(configs.size());
    std::vector<std::string> failures(configs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker. A failed square does not
        // stop the others.
        for (std::size_t i = next++; i < configs.size(); i = next++) {
            failures[i] = BuildTile(input, configs[i], tiles[i]);
        }
    };
    // The calling thread works too, hence the minus one: 12 squares on 16 hardware threads give 7
    // helpers. An unknown thread count is reported as 0, which the clamp turns into 1, leaving no
    // helpers.
    const std::size_t helpers =
        std::min<std::size_t>(configs.size(),
                              std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) -
        1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // Results may be read only after this, and the workers use locals of this function by
    // reference.
    for (std::thread& thread : threads) thread.join();
    // Goes by square order, so the reported failure does not depend on which thread finished
    // first.
    for (const std::string& failure : failures) {
        if (!failure.empty()) return failure;
    }

    std::vector<rcPolyMesh*> meshes;
    std::vector<rcPolyMeshDetail*> details;
    for (Tile& tile : tiles) {
        // A square with no floor has nothing to add.
        if (tile.polygons->npolys == 0) continue;
        meshes.push_back(tile.polygons.get());
        // Both lists must skip the same squares and keep the same order, because detail entry i
        // describes polygon i after merging. The pointers are borrowed from `tiles`.
        details.push_back(tile.detail.get());
    }
    RecastLog log;
    polygons_.reset(rcAllocPolyMesh());
    detail_.reset(rcAllocPolyMeshDetail());
    if (meshes.empty()) {
        // As one grid would: no walkable polygons at all, which the caller reports.
        polygons_ = std::move(tiles.front().polygons);
        detail_ = std::move(tiles.front().detail);
        return {};
    }
    if (!polygons_ ||
        !rcMergePolyMeshes(&log, meshes.data(), static_cast<int>(meshes.size()), *polygons_)) {
        return Failure("joining the squares of a large level", log);
    }
    if (!detail_ ||
        !rcMergePolyMeshDetails(&log, details.data(), static_cast<int>(details.size()), *detail_)) {
        return Failure("joining the heights of a large level", log);
    }
    return {};
}

// Touches nothing but its arguments, which is what lets several threads run it at once. A square
// without floor still succeeds, with zero polygons.
std::string RecastPolyMesh::BuildTile(const Input& input, const rcConfig& config, Tile& tile) {
    RecastLog log;
    const std::vector<float>& vertices = input.vertices;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&log, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("creating the height field", log);
    }
    const std::vector<unsigned char>& areas = input.areas;
    // Each square is given all the triangles; Recast clips them to the grid's bounds.
    if (!rcRasterizeTriangles(&log, vertices.data(), static_cast<int>(vertices.size() / 3),
                              input.geometry.Indices().data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, config.walkableClimb)) {
        return Failure("rasterising the triangles", log);
    }
    for (const NavSolidBox& box : input.geometry.SolidBoxes()) {
        if (!FillSolidBox(log, *solid, box, config.walkableClimb)) {
            return Failure("filling solid boxes", log);
        }
    }
    // This filter can make spans walkable again and the next two only take walkability away, so it
    // has to come first or it could undo their work.
    rcFilterLowHangingWalkableObstacles(&log, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&log, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&log, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> field(rcAllocCompactHeightfield());
    if (!field || !rcBuildCompactHeightfield(&log, config.walkableHeight, config.walkableClimb,
                                             *solid, *field)) {
        return Failure("compacting the height field", log);
    }
    // Only the compact field is used from here on, so the memory is released early.
    solid.reset();
    if (!rcErodeWalkableArea(&log, config.walkableRadius, *field)) {
        return Failure("shrinking the walkable area by the agent radius", log);
    }
    // Must come before the regions are built: a region never mixes area ids, which is how a
    // blocker's ground ends up in separate polygons.
    MarkBlockers(input.blockers, input.settings, log, *field);
    // Monotone partitioning is one sweep, where a distance field and watershed cost half the
    // bake of a large level; its polygons are longer and thinner, which paths pulled
    // straight through them do not mind.
    if (!rcBuildRegionsMonotone(&log, *field, config.borderSize, config.minRegionArea,
                                config.mergeRegionArea)) {
        return Failure("dividing the walkable area into regions", log);
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&log, *field, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        return Failure("tracing the region outlines", log);
    }
    tile.polygons.reset(rcAllocPolyMesh());
    if (!tile.polygons ||
        !rcBuildPolyMesh(&log, *contours, config.maxVertsPerPoly, *tile.polygons)) {
        return Failure("building polygons", log);
    }
    tile.detail.reset(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, so it has to live until this step.
    if (!tile.detail ||
        !rcBuildPolyMeshDetail(&log, *tile.polygons, *field, config.detailSampleDist,
                               config.detailSampleMaxError, *tile.detail)) {
        return Failure("sampling polygon heights", log);
    }
    return {};
}

}  // namespace wb
