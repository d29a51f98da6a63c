#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/CollisionWorld.h"

// A level-sized world: 500 colliders, most of them static geometry, some moving bodies and
// a few dozen triggers, the mix a combat room has.

namespace {

using wb::ColliderId;
using wb::ColliderPose;
using wb::ColliderShape;
using wb::CollisionWorld;

constexpr int kColliders = 500;

ColliderPose At(glm::vec3 position) {
    return {position, glm::identity<glm::quat>(), glm::vec3(1.0f)};
}

// A 25 x 20 grid on a 40 m square, 1.6 m apart, deterministic so runs compare.
glm::vec3 PlaceOf(int i) {
    const float x = static_cast<float>(i % 25) * 1.6f - 20.0f;
    const float z = static_cast<float>(i / 25) * 2.0f - 20.0f;
    return {x, static_cast<float>(i % 3) * 0.5f, z};
}

struct Room {
    Room() {
        for (int i = 0; i < kColliders; ++i) {
            const bool isStatic = i % 5 != 0;
            const bool isTrigger = i % 10 == 5;
            const ColliderShape shape = i % 3 == 0   ? ColliderShape::Box(glm::vec3(0.5f))
                                        : i % 3 == 1 ? ColliderShape::Capsule(0.4f, 1.8f)
                                                     : ColliderShape::Sphere(0.5f);
            const ColliderId id = world.Add(shape, At(PlaceOf(i)), i % 4, isTrigger, isStatic);
            if (!isStatic) moving.push_back(id);
        }
        std::vector<wb::TriggerEvent> events;
        world.Step(events);
    }

    CollisionWorld world;
    std::vector<ColliderId> moving;
};

void SphereQuery(benchmark::State& state) {
    Room room;
    int i = 0;
    for (auto _ : state) {
        // An attack's reach in front of someone: between colliders, touching a few.
        const glm::vec3 centre = PlaceOf(i++ % kColliders) + glm::vec3(0.8f, 0.3f, 0.6f);
        benchmark::DoNotOptimize(room.world.OverlapSphere(centre, 1.0f, ~0u));
    }
}
BENCHMARK(SphereQuery);

// A frame: every moving collider takes a small step, then the trigger pass.
void StepWithMovingColliders(benchmark::State& state) {
    Room room;
    std::vector<wb::TriggerEvent> events;
    int frame = 0;
    for (auto _ : state) {
        const float offset = 0.05f * static_cast<float>(frame++ % 20);
        for (std::size_t k = 0; k < room.moving.size(); ++k) {
            const int i = static_cast<int>(k) * 5;
            room.world.SetPose(room.moving[k], At(PlaceOf(i) + glm::vec3(offset, 0.0f, 0.0f)));
        }
        room.world.Step(events);
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(StepWithMovingColliders);

void StepWithNothingMoving(benchmark::State& state) {
    Room room;
    std::vector<wb::TriggerEvent> events;
    for (auto _ : state) {
        room.world.Step(events);
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(StepWithNothingMoving);

}  // namespace
