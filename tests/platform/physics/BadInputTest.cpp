/*
 * Runs a table of faulty calls against a small collision world, one call per test. Each test first
 * sets up a trigger and a solid that overlap, then makes the call, expects a single warning with
 * the right text, and finally steps and queries the world to see that nothing moved, vanished or
 * fired. The fixture supplies the world, the captured warnings and the step that returns trigger
 * events.
 */
#include <functional>
#include <limits>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

// Wrong arguments are reported with what and where, and leave the world as it was.

namespace wb {
namespace {

using physics_test::At;
using ::testing::HasSubstr;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadCall {
    const char* name;
    // Receives the world and the id of the trigger, which is the first collider added. The
    // messages below that name collider 1 rely on that order.
    std::function<void(CollisionWorld&, ColliderId)> call;
    const char* warning;  // part of the message that tells what was wrong
};

// Lets GoogleTest print a failing case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCall& bad) {
    return out << bad.name;
}

const BadCall kBadCalls[] = {
    {"NegativeRadius",
     [](CollisionWorld& w, ColliderId) {
         EXPECT_EQ(w.Add(ColliderShape::Sphere(-1.0f), At({}), 0, false, false), kNoCollider);
     },
     "Add: sphere radius -1"},
    {"NegativeBoxSize",
     [](CollisionWorld& w, ColliderId) {
         EXPECT_EQ(w.Add(ColliderShape::Box({1.0f, -1.0f, 1.0f}), At({}), 0, false, false),
                   kNoCollider);
     },
     "box half extents (1, -1, 1)"},
    {"CapsuleHeightNaN",
     [](CollisionWorld& w, ColliderId) {
         EXPECT_EQ(w.Add(ColliderShape::Capsule(0.5f, kNaN), At({}), 0, false, false), kNoCollider);
     },
     "capsule height nan"},
    {"LayerOutOfRange",
     [](CollisionWorld& w, ColliderId) {
         // Layers are bits of a 32-bit mask, so 31 is the last one and 32 the first to be refused.
         EXPECT_EQ(w.Add(ColliderShape::Sphere(1.0f), At({}), 32, false, false), kNoCollider);
     },
     "layer 32 is outside 0..31"},
    {"PositionNaN",
     [](CollisionWorld& w, ColliderId id) {
         w.SetPose(id, At({0.0f, kNaN, 0.0f}));
     },
     "SetPose: collider 1: position (0, nan, 0) is not finite"},
    {"ZeroRotation",
     [](CollisionWorld& w, ColliderId id) {
         // Position and scale are valid, which leaves the all-zero quaternion as the only thing to
         // refuse.
         w.SetPose(id, {{}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f)});
     },
     "rotation is not a rotation"},
    {"UnknownId", [](CollisionWorld& w, ColliderId) { w.SetEnabled(99, false); },
     "SetEnabled: no collider 99"},
    {"NoColliderId", [](CollisionWorld& w, ColliderId) { w.Remove(kNoCollider); },
     "Remove: no collider 0"},
    {"RemovedTwice",
     [](CollisionWorld& w, ColliderId id) {
         // This first call is valid and must stay silent; only the second one warns. It does take
         // the trigger away, which the test allows for.
         w.Remove(id);
         w.Remove(id);
     },
     "Remove: no collider 1"},
    {"RelayerOutOfRange", [](CollisionWorld& w, ColliderId id) { w.SetLayer(id, -1); },
     "SetLayer: collider 1: layer -1"},
    {"MatrixOutOfRange", [](CollisionWorld& w, ColliderId) { w.SetLayersInteract(0, 40, false); },
     "layer 40"},
    {"QueryNegativeRadius",
     [](CollisionWorld& w, ColliderId) {
         // The mask takes in every layer, so the empty result comes from the radius and not from
         // filtering.
         EXPECT_EQ(w.OverlapSphere({}, -1.0f, ~0u), std::vector<OverlapHit>{});
     },
     "OverlapSphere"},
    {"BoundsOfUnknownId",
     [](CollisionWorld& w, ColliderId) { EXPECT_EQ(w.WorldBounds(7).max, glm::vec3(0.0f)); },
     "WorldBounds: no collider 7"},
};

class BadInputTest : public physics_test::WorldTest<::testing::TestWithParam<BadCall>> {};

TEST_P(BadInputTest, WarnsOnceAndChangesNothing) {
    // A trigger resting on a solid: the pair must survive whatever the bad call tried.
    const ColliderId zone = world_.Add(ColliderShape::Box(glm::vec3(1.0f)), At({}), 0, true, false);
    // The ball spans y from 0.7 to 1.7 and the box ends at 1.0, so they overlap by 0.3.
    const ColliderId ball = AddSolid(ColliderShape::Sphere(0.5f), {0.0f, 1.2f, 0.0f});
    // Uses up the enter event. From here on a further event would mean that the bad call disturbed
    // the pair.
    ASSERT_EQ(Step(), std::vector<TriggerEvent>{physics_test::Enter(zone, ball)});

    GetParam().call(world_, zone);
    // Has to be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr(GetParam().warning));
    warnings_.clear();

    // True only for the case that removes the trigger with its first, valid call. Even then the
    // next step must report no event.
    const bool zoneRemoved = !world_.Contains(zone);
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{});
    // The ball's lowest point is at 0.7, out of reach of this small sphere, so the trigger is the
    // only possible hit.
    EXPECT_EQ(world_.OverlapSphere({}, 0.1f, ~0u).size(), zoneRemoved ? 0u : 1u);
    // The top is 1.2 + 0.5 = 1.7, which shows that the ball kept its place and size.
    EXPECT_EQ(world_.WorldBounds(ball).max, glm::vec3(0.5f, 1.7f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Calls, BadInputTest, ::testing::ValuesIn(kBadCalls),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wb
