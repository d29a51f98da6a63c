#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

// World bounds are exact: no margins, and a turned capsule is not boxed by its own box.

namespace wb {
namespace {

struct BoundsCase {
    const char* name;
    ColliderShape shape;
    ColliderPose pose;
    Bounds expected;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& bounds) {
    return out << bounds.name;
}

glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

const float kRootHalf = 0.5f * std::sqrt(2.0f);

const BoundsCase kCases[] = {
    // Scaled to half extents (2, 1, 0.5) about a centre at (2, 0, 0); the quarter turn
    // about Y takes local x to world -z and local z to world x.
    {"TurnedScaledOffsetBox",
     ColliderShape::Box({1.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}),
     {{10.0f, 0.0f, 0.0f}, Turn(90.0f, {0.0f, 1.0f, 0.0f}), {2.0f, 2.0f, 1.0f}},
     {{9.5f, -1.0f, -4.0f}, {10.5f, 1.0f, 0.0f}}},
    {"EighthTurnedCube",
     ColliderShape::Box(glm::vec3(0.5f)),
     {{0.0f, 1.0f, 0.0f}, Turn(45.0f, {0.0f, 1.0f, 0.0f}), glm::vec3(1.0f)},
     {{-kRootHalf, 0.5f, -kRootHalf}, {kRootHalf, 1.5f, kRootHalf}}},
    {"UprightCapsule",
     ColliderShape::Capsule(0.5f, 3.0f, {0.0f, 1.5f, 0.0f}),
     physics_test::At({1.0f, 0.0f, 1.0f}),
     {{0.5f, 0.0f, 0.5f}, {1.5f, 3.0f, 1.5f}}},
    {"CapsuleLyingAlongX",
     ColliderShape::Capsule(0.5f, 3.0f),
     {{0.0f, 0.0f, 0.0f}, Turn(90.0f, {0.0f, 0.0f, 1.0f}), glm::vec3(1.0f)},
     {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}}},
    // Tilted 45 degrees: the segment ends sit at (+-0.707, +-0.707) and the radius goes
    // round them, where Bullet's own box would reach 1.414 + 0.5.
    {"CapsuleTilted",
     ColliderShape::Capsule(0.5f, 3.0f),
     {{0.0f, 0.0f, 0.0f}, Turn(45.0f, {0.0f, 0.0f, 1.0f}), glm::vec3(1.0f)},
     {{-kRootHalf - 0.5f, -kRootHalf - 0.5f, -0.5f}, {kRootHalf + 0.5f, kRootHalf + 0.5f, 0.5f}}},
    // Radius from max(x, z), height from y: radius 1, height 3, so end centres at +-0.5.
    {"ScaledCapsule",
     ColliderShape::Capsule(0.5f, 3.0f),
     {{0.0f, 0.0f, 0.0f}, glm::identity<glm::quat>(), {2.0f, 1.0f, 0.5f}},
     {{-1.0f, -1.5f, -1.0f}, {1.0f, 1.5f, 1.0f}}},
    {"CapsuleShorterThanItsWidthIsASphere",
     ColliderShape::Capsule(0.5f, 0.4f),
     physics_test::At({0.0f, 0.0f, 0.0f}),
     {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"SphereScaledByItsLargestAxis",
     ColliderShape::Sphere(0.5f, {0.0f, 1.0f, 0.0f}),
     {{0.0f, 0.0f, 0.0f}, glm::identity<glm::quat>(), {1.0f, 3.0f, -2.0f}},
     {{-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}}},
};

class WorldBoundsTest : public physics_test::WorldTest<::testing::TestWithParam<BoundsCase>> {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-5f) << axis;
}

TEST_P(WorldBoundsTest, AreTheExactBoxOfThePosedShape) {
    const BoundsCase& bounds = GetParam();
    const ColliderId id = world_.Add(bounds.shape, bounds.pose, 0, false, false);
    ExpectNear(world_.WorldBounds(id).min, bounds.expected.min);
    ExpectNear(world_.WorldBounds(id).max, bounds.expected.max);
}

TEST_P(WorldBoundsTest, FollowSetPose) {
    const BoundsCase& bounds = GetParam();
    const ColliderId id =
        world_.Add(bounds.shape, physics_test::At({7.0f, 7.0f, 7.0f}), 0, false, false);
    world_.SetPose(id, bounds.pose);
    ExpectNear(world_.WorldBounds(id).min, bounds.expected.min);
    ExpectNear(world_.WorldBounds(id).max, bounds.expected.max);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldBoundsTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wb
