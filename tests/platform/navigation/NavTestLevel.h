#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace wb::test {

// A 20 x 20 floor walled in, split at z = 5 by a wall with the only doorway (1.5 wide,
// x 5.25 .. 6.75) into the south room, which has a 4 x 4 pillar in its middle, and the
// north room. The doorway can hold a gate.
struct NavTestLevel {
    static constexpr float kWallHeight = 3.0f;
    static constexpr float kInnerWallFace = 9.5f;  // the outer walls stand beyond this
    static constexpr glm::vec3 kPillarMin{-2.0f, 0.0f, -2.0f};
    static constexpr glm::vec3 kPillarMax{2.0f, 2.0f, 2.0f};
    static constexpr float kDividerSouthFace = 4.8f;
    static constexpr float kDividerNorthFace = 5.2f;
    static constexpr int32_t kGateId = 7;

    static NavGeometry Geometry() {
        NavGeometry geometry;
        const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
        const float h = kWallHeight / 2.0f;
        geometry.AddFloor({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f});
        geometry.AddBox({0.0f, h, 9.75f}, {10.0f, h, 0.25f}, none);
        geometry.AddBox({0.0f, h, -9.75f}, {10.0f, h, 0.25f}, none);
        geometry.AddBox({9.75f, h, 0.0f}, {0.25f, h, 10.0f}, none);
        geometry.AddBox({-9.75f, h, 0.0f}, {0.25f, h, 10.0f}, none);
        geometry.AddBox({-2.375f, h, 5.0f}, {7.625f, h, 0.2f}, none);
        geometry.AddBox({8.375f, h, 5.0f}, {1.625f, h, 0.2f}, none);
        geometry.AddBox((kPillarMin + kPillarMax) / 2.0f, (kPillarMax - kPillarMin) / 2.0f, none);
        return geometry;
    }

    static NavBlocker Gate(bool closed) {
        return {kGateId, {6.0f, 1.5f, 5.0f}, {0.75f, 1.5f, 0.2f}, {1.0f, 0.0f, 0.0f, 0.0f}, closed};
    }

    static std::unique_ptr<NavMesh> Build(bool gateClosed = false) {
        const std::vector<NavBlocker> blockers{Gate(gateClosed)};
        NavBuildResult result = NavMeshBuilder().Build(Geometry(), blockers);
        EXPECT_TRUE(result) << result.error;
        return std::move(result.mesh);
    }
};

// Whether the segment a-b passes over the box's footprint (in x, z).
inline bool CrossesFootprint(glm::vec3 a, glm::vec3 b, glm::vec3 boxMin, glm::vec3 boxMax) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis : {0, 2}) {
        const float start = a[axis];
        const float delta = b[axis] - a[axis];
        if (delta == 0.0f) {
            if (start < boxMin[axis] || start > boxMax[axis]) return false;
            continue;
        }
        float t0 = (boxMin[axis] - start) / delta;
        float t1 = (boxMax[axis] - start) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace wb::test
