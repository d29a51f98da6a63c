/*
 * Puts a probe sphere at a chosen gap from a surface point of each target shape and checks which
 * gaps count as contact. Every case runs once through OverlapSphere and once through trigger
 * steps, so both paths must agree on where touching ends. A last test makes the same check for a
 * capsule standing on a static box trigger.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

// Shapes that exactly touch count, in queries and in trigger steps alike; a centimetre
// apart does not. Bullet's own margins and near-miss contacts would get both wrong.

namespace wb {
namespace {

using physics_test::Turned;

struct TouchCase {
    const char* name;
    ColliderShape target;
    ColliderPose pose;
    // A point on the target's surface and the direction out of it there: the probe is put
    // just outside along it.
    glm::vec3 surfacePoint;
    glm::vec3 outward;
};

// gtest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const TouchCase& touch) {
    return out << touch.name;
}

// These constants must stay above kCases, which reads them during its own initialisation; globals
// in one file are initialised in order of definition.
const glm::quat kBoxTurn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f));
const glm::vec3 kBoxPlace{2.0f, 1.0f, -3.0f};
const glm::vec3 kBoxHalf{1.0f, 0.5f, 0.5f};

// Each surface point must lie exactly on the posed shape. A capsule's height includes its caps:
// radius 0.3 and height 2 put the cap centres at y = +-0.7, so y = 0.4 is on the straight side and
// y = 1 is the tip. The quarter turn about Z carries that tip to x = -1. The offset box is centred
// at y = 2, so its top is at 2.5.
const TouchCase kCases[] = {
    {"Sphere", ColliderShape::Sphere(0.5f), physics_test::At({1.0f, 2.0f, 3.0f}),
     glm::vec3(1.0f, 2.0f, 3.0f) + 0.5f * glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)),
     glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))},
    {"CapsuleSide",
     ColliderShape::Capsule(0.3f, 2.0f),
     physics_test::At({0.0f, 0.0f, 0.0f}),
     {0.0f, 0.4f, 0.3f},
     {0.0f, 0.0f, 1.0f}},
    {"CapsuleEnd",
     ColliderShape::Capsule(0.3f, 2.0f),
     physics_test::At({0.0f, 0.0f, 0.0f}),
     {0.0f, 1.0f, 0.0f},
     {0.0f, 1.0f, 0.0f}},
    {"TiltedCapsule",
     ColliderShape::Capsule(0.3f, 2.0f),
     Turned({0.0f, 0.0f, 0.0f}, 90.0f, {0.0f, 0.0f, 1.0f}),
     {-1.0f, 0.0f, 0.0f},
     {-1.0f, 0.0f, 0.0f}},
    {"RotatedBoxFace",
     ColliderShape::Box(kBoxHalf),
     {kBoxPlace, kBoxTurn, glm::vec3(1.0f)},
     kBoxPlace + kBoxTurn* glm::vec3(1.0f, 0.2f, -0.1f),
     kBoxTurn* glm::vec3(1.0f, 0.0f, 0.0f)},
    {"RotatedBoxCorner",
     ColliderShape::Box(kBoxHalf),
     {kBoxPlace, kBoxTurn, glm::vec3(1.0f)},
     kBoxPlace + kBoxTurn* kBoxHalf,
     kBoxTurn* glm::normalize(glm::vec3(1.0f))},
    {"OffsetBox",
     ColliderShape::Box(glm::vec3(0.5f), {0.0f, 2.0f, 0.0f}),
     physics_test::At({5.0f, 0.0f, 0.0f}),
     {5.0f, 2.5f, 0.0f},
     {0.0f, 1.0f, 0.0f}},
};

constexpr float kProbeRadius = 0.25f;
constexpr float kCentimetre = 0.01f;
// Half the tolerance leaves room for float rounding in the turned surface points.
constexpr float kWithinTolerance = 0.5f * CollisionWorld::kTouchTolerance;

class TouchToleranceTest : public physics_test::WorldTest<::testing::TestWithParam<TouchCase>> {
  protected:
    // One radius plus the gap out from the surface, so the probe's nearest point is `gap` away:
    // for a centimetre the centre sits 0.26 out. This holds only while `outward` has unit length.
    glm::vec3 ProbeCentre(float gap) const {
        return GetParam().surfacePoint + GetParam().outward * (kProbeRadius + gap);
    }

    ColliderId AddTarget(bool isTrigger) {
        return world_.Add(GetParam().target, GetParam().pose, 0, isTrigger, false);
    }

    std::vector<OverlapHit> Query(float gap) {
        return world_.OverlapSphere(ProbeCentre(gap), kProbeRadius, ~0u);
    }
};

TEST_P(TouchToleranceTest, QueryCountsTouchingWithinToleranceButNotACentimetreApart) {
    const ColliderId target = AddTarget(false);
    EXPECT_EQ(Query(0.0f), (std::vector<OverlapHit>{{target, false}}));
    EXPECT_EQ(Query(kWithinTolerance), (std::vector<OverlapHit>{{target, false}}));
    EXPECT_EQ(Query(kCentimetre), std::vector<OverlapHit>{});
}

TEST_P(TouchToleranceTest, TriggerTouchesWithinToleranceButNotACentimetreApart) {
    const ColliderId target = AddTarget(true);
    // The probe starts a centimetre off, so the first step must be silent and the later Enter can
    // come only from the move.
    const ColliderId probe =
        AddSolid(ColliderShape::Sphere(kProbeRadius), ProbeCentre(kCentimetre));
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{});
    MoveTo(probe, ProbeCentre(kWithinTolerance));
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{physics_test::Enter(target, probe)});
    // Closing the rest of the gap keeps the same contact, so no second Enter is due.
    MoveTo(probe, ProbeCentre(0.0f));
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{});
    MoveTo(probe, ProbeCentre(kCentimetre));
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{physics_test::Exit(target, probe)});
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchToleranceTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The hero's capsule standing on a zone's top face: capsule against box goes through
// Bullet's general convex path rather than the sphere ones above.
class CapsuleOnBoxTest : public physics_test::PhysicsTest {};

TEST_F(CapsuleOnBoxTest, StandingOnTheTopFaceTouches) {
    // The box is centred half a unit down with half height 0.5, which puts its top face at y = 0.
    const ColliderId floorZone =
        AddStatic(ColliderShape::Box(glm::vec3(2.0f, 0.5f, 2.0f)), {0.0f, -0.5f, 0.0f}, true);
    // The 0.9 offset is half the height, so the capsule's lowest point is at the collider's own
    // position and the y given to it is the gap to the floor.
    const ColliderShape hero = ColliderShape::Capsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
    const ColliderId heroId = AddSolid(hero, {0.0f, kCentimetre, 0.0f});
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{});
    // The sideways shift stays well within the box's half extents of 2, so only the height decides
    // the contact.
    MoveTo(heroId, {0.3f, 0.0f, -0.2f});
    EXPECT_EQ(Step(), std::vector<TriggerEvent>{physics_test::Enter(floorZone, heroId)});
}

}  // namespace
}  // namespace wb
