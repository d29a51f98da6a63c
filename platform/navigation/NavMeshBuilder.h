#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavBlocker.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMesh.h"

namespace wb {

class RecastPolyMesh;

struct NavBuildResult {
    std::unique_ptr<NavMesh> mesh;  // empty when the build failed
    std::string error;              // what was wrong, when it failed

    explicit operator bool() const { return mesh != nullptr; }
};

// Turns level geometry into a NavMesh. A build touches no shared state, so a worker thread
// may build one mesh while the main thread uses another.
class NavMeshBuilder {
  public:
    explicit NavMeshBuilder(const NavAgentSettings& settings = {});

    NavBuildResult Build(const NavGeometry& geometry,
                         std::span<const NavBlocker> blockers = {}) const;

  private:
    NavBuildResult CreateMesh(RecastPolyMesh& recast, std::span<const NavBlocker> blockers) const;

    NavAgentSettings settings_;
};

}  // namespace wb
