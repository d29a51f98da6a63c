/*
 * Gives the physics suites readable failure output, short builders for poses and trigger events,
 * and a fixture that owns a CollisionWorld. The fixture's Add helpers place a shape unrotated and
 * unscaled, MoveTo poses it anew, and Step hands back what one step reported. Warnings from the
 * world collect in a list that must be empty when a test ends.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/CollisionWorld.h"

namespace wb {

// Readable failures: gtest finds these through the argument's namespace.
inline void PrintTo(const OverlapHit& hit, std::ostream* out) {
    *out << '{' << hit.id << (hit.isTrigger ? " trigger}" : "}");
}

inline void PrintTo(const TriggerEvent& event, std::ostream* out) {
    *out << (event.kind == TriggerEventKind::Enter ? "Enter(" : "Exit(") << event.trigger << ", "
         << event.other << ')';
}

}  // namespace wb

namespace wb::physics_test {

inline ColliderPose At(glm::vec3 position) {
    return {position, glm::identity<glm::quat>(), glm::vec3(1.0f)};
}

// The axis may have any length but zero, since it is normalised here.
inline ColliderPose Turned(glm::vec3 position, float degrees, glm::vec3 axis) {
    return {position, glm::angleAxis(glm::radians(degrees), glm::normalize(axis)), glm::vec3(1.0f)};
}

inline TriggerEvent Enter(ColliderId trigger, ColliderId other) {
    return {TriggerEventKind::Enter, trigger, other};
}

inline TriggerEvent Exit(ColliderId trigger, ColliderId other) {
    return {TriggerEventKind::Exit, trigger, other};
}

// A world whose warnings are kept, so every test also checks that nothing went wrong.
// `TestBase` lets parameterised suites share it.
template <class TestBase>
class WorldTest : public TestBase {
  protected:
    // The last two arguments to Add are the trigger flag and the static flag, in that order.
    ColliderId AddSolid(const ColliderShape& shape, glm::vec3 position, int layer = 0) {
        return world_.Add(shape, At(position), layer, false, false);
    }
    ColliderId AddTrigger(const ColliderShape& shape, glm::vec3 position, int layer = 0) {
        return world_.Add(shape, At(position), layer, true, false);
    }
    ColliderId AddStatic(const ColliderShape& shape, glm::vec3 position, bool isTrigger) {
        return world_.Add(shape, At(position), 0, isTrigger, true);
    }

    std::vector<TriggerEvent> Step() {
        std::vector<TriggerEvent> events;
        world_.Step(events);
        return events;
    }

    // Replaces the whole pose, so any rotation or scale the collider had is reset too.
    void MoveTo(ColliderId id, glm::vec3 position) { world_.SetPose(id, At(position)); }

    // Tests that expect warnings take them out of here.
    void TearDown() override { EXPECT_EQ(warnings_, std::vector<std::string>{}); }

    std::vector<std::string> warnings_;
    // Declared after warnings_, so it is destroyed first and its callback never writes to a list
    // that is gone.
    CollisionWorld world_{[this](const std::string& message) { warnings_.push_back(message); }};
};

using PhysicsTest = WorldTest<::testing::Test>;

}  // namespace wb::physics_test
