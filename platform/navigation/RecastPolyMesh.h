#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavBlocker.h"
#include "platform/navigation/NavGeometry.h"

struct rcConfig;
struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace wb {

// Runs Recast over checked input and keeps the polygon and detail meshes Detour is built
// from. Each blocker's ground gets the area id (its index + 1), so it ends up in polygons of
// its own. Everything lives in this object: builds on different threads share nothing.
class RecastPolyMesh {
  public:
    RecastPolyMesh();
    ~RecastPolyMesh();
    RecastPolyMesh(const RecastPolyMesh&) = delete;
    RecastPolyMesh& operator=(const RecastPolyMesh&) = delete;

    // Returns an empty string on success, otherwise what went wrong.
    std::string Build(const NavGeometry& geometry, std::span<const NavBlocker> blockers,
                      const NavAgentSettings& settings);

    rcPolyMesh& Polygons() { return *polygons_; }
    const rcPolyMeshDetail& Detail() const { return *detail_; }

  private:
    struct Input;
    struct Tile;

    std::string BuildTiled(const Input& input, const rcConfig& config);
    static std::string BuildTile(const Input& input, const rcConfig& config, Tile& tile);

    struct PolyMeshDeleter {
        void operator()(rcPolyMesh* mesh) const;
    };
    struct DetailDeleter {
        void operator()(rcPolyMeshDetail* detail) const;
    };

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons_;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail_;
};

// What every square of a build reads.
struct RecastPolyMesh::Input {
    const NavGeometry& geometry;
    const std::vector<float>& vertices;
    std::vector<unsigned char> areas;
    std::span<const NavBlocker> blockers;
    const NavAgentSettings& settings;
};

struct RecastPolyMesh::Tile {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

}  // namespace wb
