/*
 * Drives a CollisionWorld step by step and compares each step's whole event list, order included,
 * with the one expected. Every test starts with a static box zone and a capsule body far from it,
 * then changes poses, layers, flags or enabled state between steps. Coming apart by a move or a
 * scale change gives an Exit, whereas disabling, removing, relayering or losing the trigger flag
 * ends a pair silently. A pair ended that way enters afresh at a later step if it qualifies again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

// Enter and Exit per ordered (trigger, other) pair, diffed step by step.

namespace wb {
namespace {

using physics_test::Enter;
using physics_test::Exit;
using Events = std::vector<TriggerEvent>;

const glm::vec3 kInside{0.0f, 0.0f, 0.0f};
const glm::vec3 kFarAway{10.0f, 0.0f, 0.0f};

class TriggerEventsTest : public physics_test::PhysicsTest {
  protected:
    // A static zone, the usual trigger, and a body walking through it.
    ColliderId zone_ = AddStatic(ColliderShape::Box(glm::vec3(1.0f)), kInside, true);
    // Members are initialised in declaration order, so the zone is added before the body. The
    // event orders expected below rely on ids that grow in the order of adding.
    ColliderId body_ = AddSolid(ColliderShape::Capsule(0.4f, 1.8f), kFarAway);

    // The body must be outside and no other event may be due, because the step has to report this
    // one Enter and nothing else. A failed ASSERT_EQ leaves only this helper; the calling test
    // runs on.
    void EnterZone() {
        MoveTo(body_, kInside);
        ASSERT_EQ(Step(), Events{Enter(zone_, body_)});
    }
};

TEST_F(TriggerEventsTest, EntersOnceStaysSilentLeavesAndEntersAgain) {
    EXPECT_EQ(Step(), Events{});
    EnterZone();
    EXPECT_EQ(Step(), Events{});
    MoveTo(body_, {0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), Events{});
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{Exit(zone_, body_)});
    EXPECT_EQ(Step(), Events{});
    EnterZone();
}

TEST_F(TriggerEventsTest, InAndOutBetweenTwoStepsIsNoChange) {
    MoveTo(body_, kInside);
    // Contacts are compared only at a step, so the visit in between leaves no trace.
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerEventsTest, EachColliderOfOneObjectIsItsOwnPair) {
    // A body and a head on one character: the zone sees them come and go separately.
    const ColliderId head = AddSolid(ColliderShape::Sphere(0.2f), kFarAway);
    MoveTo(body_, kInside);
    MoveTo(head, kInside);
    // The extra parentheses stop the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Step(), (Events{Enter(zone_, body_), Enter(zone_, head)}));
    MoveTo(head, kFarAway);
    EXPECT_EQ(Step(), Events{Exit(zone_, head)});
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{Exit(zone_, body_)});
}

TEST_F(TriggerEventsTest, ExitsComeFirstThenEntersEachSortedByTriggerThenOther) {
    const glm::vec3 secondPlace{0.0f, 0.0f, 5.0f};
    // This box spans z from 4 to 6 and the zone ends at z = 1, so the two triggers never touch and
    // add no events of their own.
    const ColliderId second = AddTrigger(ColliderShape::Box(glm::vec3(1.0f)), secondPlace);
    const ColliderId other = AddSolid(ColliderShape::Sphere(0.3f), kInside);
    EXPECT_EQ(Step(), Events{Enter(zone_, other)});

    MoveTo(other, secondPlace);
    MoveTo(body_, kInside);
    // The Exit leads although `other` is the highest id here: the kind is sorted before the ids.
    EXPECT_EQ(Step(), (Events{Exit(zone_, other), Enter(zone_, body_), Enter(second, other)}));
}

TEST_F(TriggerEventsTest, TriggerPairsReportBothWays) {
    const glm::vec3 sheathed{0.0f, 0.0f, -5.0f};
    const ColliderId sword = AddTrigger(ColliderShape::Sphere(0.5f), sheathed);
    const ColliderId hurtBox = AddTrigger(ColliderShape::Box(glm::vec3(0.5f)), {0.0f, 5.0f, 0.0f});
    EXPECT_EQ(Step(), Events{});
    // The box spans y from 4.5 to 5.5, so the sword's centre lands on its top face.
    MoveTo(sword, {0.0f, 5.5f, 0.0f});
    EXPECT_EQ(Step(), (Events{Enter(sword, hurtBox), Enter(hurtBox, sword)}));
    MoveTo(sword, sheathed);
    EXPECT_EQ(Step(), (Events{Exit(sword, hurtBox), Exit(hurtBox, sword)}));
}

TEST_F(TriggerEventsTest, PairsWithoutATriggerOrOfTwoStaticsAreSilent) {
    // Solids meeting solids, moving or static, and the static zone in static level geometry.
    AddSolid(ColliderShape::Sphere(1.0f), kFarAway);
    AddStatic(ColliderShape::Box(glm::vec3(1.0f)), kFarAway, false);
    // The floor's top is at y = -0.5, inside the zone, yet two statics form no pair even when one
    // is a trigger.
    AddStatic(ColliderShape::Box(glm::vec3(20.0f, 0.5f, 20.0f)), {0.0f, -1.0f, 0.0f}, false);
    // The capsule now spans y from -1.4 to 0.4 and overlaps the sphere, the box and the floor at
    // once.
    MoveTo(body_, {10.0f, -0.5f, 0.0f});
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerEventsTest, MovingTriggerSensesStaticGeometry) {
    const ColliderId wall = AddStatic(ColliderShape::Box(glm::vec3(1.0f)), kFarAway, false);
    const ColliderId sword = AddTrigger(ColliderShape::Sphere(0.25f), {0.0f, 5.0f, 0.0f});
    EXPECT_EQ(Step(), Events{});
    // The wall's face is at x = 11 and the sword's centre at 11.2, so its radius of 0.25 reaches
    // 0.05 inside.
    MoveTo(sword, kFarAway + glm::vec3(1.2f, 0.0f, 0.0f));
    EXPECT_EQ(Step(), Events{Enter(sword, wall)});
}

TEST_F(TriggerEventsTest, AddedAlreadyInsideEntersAtTheNextStep) {
    EnterZone();
    const ColliderId newcomer = AddSolid(ColliderShape::Sphere(0.3f), kInside);
    const ColliderId spawnedZone = AddTrigger(ColliderShape::Sphere(2.0f), kInside);
    // Two overlapping triggers report each other, which gives two of the five events. The zone and
    // the body were already a pair, so they stay silent.
    EXPECT_EQ(Step(),
              (Events{Enter(zone_, newcomer), Enter(zone_, spawnedZone), Enter(spawnedZone, zone_),
                      Enter(spawnedZone, body_), Enter(spawnedZone, newcomer)}));
}

TEST_F(TriggerEventsTest, DisablingEitherSideEndsThePairWithoutExitAndReenablingEnters) {
    for (ColliderId disabled : {body_, zone_}) {
        SCOPED_TRACE(disabled == body_ ? "body disabled" : "zone disabled");
        EnterZone();
        world_.SetEnabled(disabled, false);
        EXPECT_EQ(Step(), Events{});
        EXPECT_EQ(Step(), Events{});
        world_.SetEnabled(disabled, true);
        EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
        // The body has to end each round outside, or EnterZone would see no Enter in the next one.
        MoveTo(body_, kFarAway);
        EXPECT_EQ(Step(), Events{Exit(zone_, body_)});
    }
}

TEST_F(TriggerEventsTest, ReenabledWhereItWasMovedWhileDisabled) {
    EnterZone();
    world_.SetEnabled(body_, false);
    MoveTo(body_, kFarAway);
    world_.SetEnabled(body_, true);
    // Disabling already ended the pair, so coming back elsewhere owes no Exit.
    EXPECT_EQ(Step(), Events{});
    world_.SetEnabled(body_, false);
    MoveTo(body_, kInside);
    EXPECT_EQ(Step(), Events{});
    world_.SetEnabled(body_, true);
    EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
}

TEST_F(TriggerEventsTest, RemovingEitherSideEndsItsPairsWithoutExit) {
    const ColliderId head = AddSolid(ColliderShape::Sphere(0.2f), kInside);
    // Takes the head's Enter out first, since EnterZone accepts only the body's.
    ASSERT_EQ(Step(), Events{Enter(zone_, head)});
    EnterZone();
    world_.Remove(head);
    EXPECT_FALSE(world_.Contains(head));
    EXPECT_EQ(Step(), Events{});
    world_.Remove(zone_);
    EXPECT_EQ(Step(), Events{});
    // The pair went with the zone, so leaving its place later must not bring a late Exit.
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerEventsTest, LayerMatrixDecidesWhichTriggerPairsForm) {
    constexpr int kEnemyLayer = 3;
    world_.SetLayer(body_, kEnemyLayer);
    world_.SetLayersInteract(0, kEnemyLayer, false);
    // Set as (0, 3) and asked as (3, 0): the matrix is symmetric.
    EXPECT_FALSE(world_.LayersInteract(kEnemyLayer, 0));
    MoveTo(body_, kInside);
    EXPECT_EQ(Step(), Events{});

    world_.SetLayersInteract(kEnemyLayer, 0, true);
    // The body has been inside all along; allowing the layers is enough to start the pair without
    // a move.
    EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
    world_.SetLayersInteract(0, kEnemyLayer, false);
    EXPECT_EQ(Step(), Events{});
    world_.SetLayersInteract(0, kEnemyLayer, true);
    EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
}

TEST_F(TriggerEventsTest, RelayeringEndsPairsWithoutExit) {
    constexpr int kIgnoredLayer = 5;
    world_.SetLayersInteract(0, kIgnoredLayer, false);
    // Both colliders are on layer 0 here, so switching off layer 5 does not matter until the body
    // is moved to it.
    EnterZone();

    world_.SetLayer(body_, 1);  // still interacts: the pair ends and starts again
    EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
    world_.SetLayer(body_, 1);  // no change, so the pair goes on
    EXPECT_EQ(Step(), Events{});
    world_.SetLayer(body_, kIgnoredLayer);
    EXPECT_EQ(Step(), Events{});
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerEventsTest, TriggerFlagChangesEndAndStartPairs) {
    const ColliderId crate = AddSolid(ColliderShape::Box(glm::vec3(0.3f)), kInside);
    ASSERT_EQ(Step(), Events{Enter(zone_, crate)});
    EnterZone();
    world_.SetTrigger(body_, true);
    // The zone is still the trigger of its pair with the body, so that pair goes on without a new
    // Enter. Only the pairs in which the body is the trigger are new.
    EXPECT_EQ(Step(), (Events{Enter(body_, zone_), Enter(body_, crate)}));
    world_.SetTrigger(body_, false);
    // The body's own pairs end silently with its flag, while the zone's pairs with the body and
    // the crate go on.
    EXPECT_EQ(Step(), Events{});
    world_.SetTrigger(zone_, false);
    MoveTo(body_, kFarAway);
    EXPECT_EQ(Step(), Events{});
}

TEST_F(TriggerEventsTest, ScaledTriggerReachesWhatItsNewSizeTouches) {
    MoveTo(body_, {3.0f, 0.0f, 0.0f});  // 2.6 from the zone's centre, 1.6 from its face
    EXPECT_EQ(Step(), Events{});
    // The half extent along x becomes 2.7, past the capsule's near side at 2.6; the 2.5 below
    // falls short of it again.
    world_.SetPose(zone_, {kInside, glm::identity<glm::quat>(), glm::vec3(2.7f, 1.0f, 1.0f)});
    EXPECT_EQ(Step(), Events{Enter(zone_, body_)});
    world_.SetPose(zone_, {kInside, glm::identity<glm::quat>(), glm::vec3(2.5f, 1.0f, 1.0f)});
    EXPECT_EQ(Step(), Events{Exit(zone_, body_)});
}

}  // namespace
}  // namespace wb
