#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/PassageSteering.h"

namespace wb {
namespace {

// A 20 x 20 level: outer walls, a dividing wall with a gated doorway, and a grid of pillars
// to walk between.
NavGeometry TwentyByTwentyLevel() {
    NavGeometry geometry;
    const glm::quat none{1.0f, 0.0f, 0.0f, 0.0f};
    geometry.AddFloor({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f});
    geometry.AddBox({0.0f, 1.5f, 9.75f}, {10.0f, 1.5f, 0.25f}, none);
    geometry.AddBox({0.0f, 1.5f, -9.75f}, {10.0f, 1.5f, 0.25f}, none);
    geometry.AddBox({9.75f, 1.5f, 0.0f}, {0.25f, 1.5f, 10.0f}, none);
    geometry.AddBox({-9.75f, 1.5f, 0.0f}, {0.25f, 1.5f, 10.0f}, none);
    // Boxes are given as centre and half extents. This piece spans x from -10 to 5.25 and the next
    // from 6.75 to 10, which leaves a doorway 1.5 wide.
    geometry.AddBox({-2.375f, 1.5f, 5.0f}, {7.625f, 1.5f, 0.2f}, none);
    geometry.AddBox({8.375f, 1.5f, 5.0f}, {1.625f, 1.5f, 0.2f}, none);
    // Pillars stand at x -6, -2, 2, 6 and z -6, -2, 2, so twelve in all, every one south of the
    // dividing wall at z 5.
    for (float x = -6.0f; x <= 6.0f; x += 4.0f) {
        for (float z = -6.0f; z <= 2.0f; z += 4.0f) {
            geometry.AddBox({x, 1.0f, z}, {0.6f, 1.0f, 0.6f}, none);
        }
    }
    return geometry;
}

// Centred on x 6 with a half width of 0.75, the gate fills the doorway exactly, from 5.25 to 6.75.
// Moving the wall pieces means moving this too.
const NavBlocker kGate{1, {6.0f, 1.5f, 5.0f}, {0.75f, 1.5f, 0.2f}, {1.0f, 0.0f, 0.0f, 0.0f}, false};

void BuildTwentyByTwentyLevel(benchmark::State& state) {
    const NavGeometry geometry = TwentyByTwentyLevel();
    const NavMeshBuilder builder;
    for (auto _ : state) {
        NavBuildResult result = builder.Build(geometry, {&kGate, 1});
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.mesh);
    }
}
BENCHMARK(BuildTwentyByTwentyLevel)->Unit(benchmark::kMillisecond);

void FindPathAcrossTheLevel(benchmark::State& state) {
    NavBuildResult built = NavMeshBuilder().Build(TwentyByTwentyLevel(), {&kGate, 1});
    // The loop dereferences the mesh, so a failed build has to leave before reaching it.
    if (!built) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    // From a corner of the south room, between the pillars and through the doorway.
    for (auto _ : state) {
        NavPath path = built.mesh->FindPath({-8.0f, 0.0f, -8.0f}, {7.0f, 0.0f, 8.0f});
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(FindPathAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void MoveAlongSurfaceOneFrame(benchmark::State& state) {
    NavBuildResult built = NavMeshBuilder().Build(TwentyByTwentyLevel(), {&kGate, 1});
    if (!built) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    for (auto _ : state) {
        // A diagonal step of about 0.14 from the midpoint between four pillars, whose nearest
        // faces are 1.4 away along each axis, so it measures a move over open floor.
        glm::vec3 moved = built.mesh->MoveAlongSurface({-4.0f, 0.0f, -4.0f}, {-3.9f, 0.0f, -3.9f});
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(MoveAlongSurfaceOneFrame)->Unit(benchmark::kMicrosecond);

// The hero 2 m in front of the dividing wall, beside its doorway and heading 40 degrees off
// its axis away from it: every feeler and spot along the face is tried, the dearest step of
// a walk that the doorway turns.
void SteerThroughADoorwayOneFrame(benchmark::State& state) {
    NavBuildResult built = NavMeshBuilder().Build(TwentyByTwentyLevel(), {&kGate, 1});
    if (!built) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    const auto from = built.mesh->Locate({4.5f, 0.0f, 2.4f});
    if (!from) {
        state.SkipWithError("no floor in front of the doorway");
        return;
    }
    const glm::vec2 heading(std::sin(glm::radians(-40.0f)), std::cos(glm::radians(-40.0f)));
    for (auto _ : state) {
        glm::vec2 bent = PassageSteering::Steer(*built.mesh, *from, heading, {});
        benchmark::DoNotOptimize(bent);
    }
}
BENCHMARK(SteerThroughADoorwayOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
