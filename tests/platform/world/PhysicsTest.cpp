/*
 * Checks trigger callbacks, overlap queries and collider bounds. A trigger box at the origin logs
 * what enters and leaves it, while tests move, disable, spawn or destroy other objects and step
 * the game. Callbacks arrive with a step, whereas queries must reflect a move or layer change at
 * once, so the tests place their steps with care. Hero has two colliders and starts 10 m away, so
 * most of its events and hits come in pairs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/world/Collider.h"
#include "platform/world/PhysicsSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// Logs the trigger callbacks its object gets: "enter Hero", "exit Hero".
class TriggerLog : public Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.gameObject().name());
    }
};

// Steps off somewhere far and asks for its own end in the same frame.
class LeaveAndVanish : public Component {
  public:
    // Moving and asking for destruction within one frame leaves a pending move for a collider that
    // is about to go, the case the Ghost test needs.
    void OnFrame() override {
        transform().SetPosition({40, 0, 40});
        engine().Destroy(gameObject());
    }
};

}  // namespace wb::test

using wb::test::LeaveAndVanish;
using wb::test::TriggerLog;
// The scene JSON below asks for this component by the same name.
WB_COMPONENT(TriggerLog) {}
WB_COMPONENT(LeaveAndVanish) {}

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Triggers : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteTemplate(
            "Coin",
            R"({"name": "Coin", "components": {"Collider": {"shape": "sphere", "radius": 0.2}}})");
        game.WriteScene("Main", R"({"objects": [
            {"name": "Exit", "position": [0, 0, 0], "components": {
                "Collider": {"shape": "box", "size": [2, 2, 2], "isTrigger": true}, "TriggerLog": {}}},
            {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [10, 0, 0], "components": {
                "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8},
                "Collider#feet": {"shape": "sphere", "radius": 0.3}}}]})");
        game.Start("Main");
    }
    std::vector<std::string> Take() {
        // Empties the log while returning it, so each call shows just the events since the one
        // before. A test that skips a check still has to call it, or old events mix into the next.
        return std::exchange(game.Get<TriggerLog>("Exit").events, {});
    }
    Transform& hero() { return game.Object("Hero").transform(); }
    TestGame game;
};

TEST_F(Triggers, EnterOnceStayLeaveAndReenterPerCollider) {
    game.Step();
    EXPECT_THAT(Take(), IsEmpty());
    hero().SetPosition({0.5f, 0, 0});
    game.Step();
    // Both colliders sit on one object and the log writes the object's name, so two equal entries
    // mean two pairs and not a repeated callback.
    EXPECT_THAT(Take(), ElementsAre("enter Hero", "enter Hero"));  // capsule and feet, each once
    game.Step(10);
    EXPECT_THAT(Take(), IsEmpty());
    hero().SetPosition({10, 0, 0});
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("exit Hero", "exit Hero"));
    hero().SetPosition({0, 0, 0});
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("enter Hero", "enter Hero"));
}

TEST_F(Triggers, DisablingOrDeactivatingEndsThePairWithoutALeave) {
    hero().SetPosition({0, 0, 0});
    game.Step();
    Take();
    // Index 1 is the second collider listed for Hero in the scene, the feet; index 0 is the
    // capsule.
    Collider* feet = game.Object("Hero").GetComponentsInChildren<Collider>()[1];
    feet->SetEnabled(false);
    game.Step();
    EXPECT_THAT(Take(), IsEmpty());
    feet->SetEnabled(true);
    game.Step();
    // The pair ended silently while the feet were off, so switching them on again is a new entry.
    // The capsule stayed inside all along and reports nothing.
    EXPECT_THAT(Take(), ElementsAre("enter Hero"));
    game.Object("Hero").SetActive(false);
    game.Step();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(game.engine()
                    .system<PhysicsSystem>()
                    .OverlapSphere({0, 0, 0}, 0.1f,
                                   game.engine().system<PhysicsSystem>().Layers({"Player"}))
                    .empty());
    game.Object("Hero").SetActive(true);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("enter Hero", "enter Hero"));
    game.engine().Destroy(game.Object("Hero"));
    // Destroying ends both pairs as deactivating does, without an exit callback for an object that
    // is going away.
    game.Step(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Triggers, ASpawnedOverlappingObjectEntersAtTheNextStep) {
    game.Step();
    auto coin = game.engine().scenes().loader().LoadTemplate("Coin");
    game.engine().Instantiate(TemplateRef{coin.definition, "Coin"}, {0, 0, 0}, kIdentityRotation);
    // Spawning by itself reports nothing, even though the coin lands in the middle of the box; the
    // pair is found by the step that follows.
    EXPECT_THAT(Take(), IsEmpty());
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("enter Coin"));
}

TEST_F(Triggers, OverlapQueryHonoursMasksTriggersAndTouching) {
    PhysicsSystem& physics = game.engine().system<PhysicsSystem>();
    const LayerMask everything{~0u};
    // The trigger box spans -1..1; a sphere touching its face at x = 1 counts.
    auto touching = physics.OverlapSphere({1.5f, 0, 0}, 0.5f, everything);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching[0].isTrigger);
    // The sphere now reaches down to x 1.52 - 0.5 = 1.02, which leaves a gap of 0.02 to the face.
    EXPECT_TRUE(physics.OverlapSphere({1.52f, 0, 0}, 0.5f, everything).empty());
    // Moved without a physics step: found at once where it stands now.
    hero().SetPosition({5, 0, 0});
    auto heroHits = physics.OverlapSphere({5, 0, 0}, 0.1f, physics.Layers({"Player"}));
    ASSERT_EQ(heroHits.size(), 2u);
    // Hits come in ascending collider id, so callers get the same order whatever the search met
    // first.
    EXPECT_LT(heroHits[0].collider->id(), heroHits[1].collider->id());
    EXPECT_TRUE(physics.OverlapSphere({5, 0, 0}, 0.1f, physics.Layers({"Enemy"})).empty());
}

TEST_F(Triggers, EachQuerySeesWhatMovedSinceTheLastOne) {
    PhysicsSystem& physics = game.engine().system<PhysicsSystem>();
    const LayerMask player = physics.Layers({"Player"});
    // Counts the hits near a point: 2 when both of Hero's colliders are found there, 0 when
    // neither is. No step runs anywhere in this test, so each count depends on the query itself
    // picking up the moves.
    auto heroPartsAt = [&](Vec3 at, LayerMask layers) {
        return physics.OverlapSphere(at, 0.1f, layers).size();
    };
    GameObject& heroObject = game.Object("Hero");
    hero().SetPosition({5, 0, 0});
    EXPECT_EQ(heroPartsAt({5, 0, 0}, player), 2u);
    hero().SetPosition({5.6f, 0, 0});  // a step, then a teleport across the world
    EXPECT_EQ(heroPartsAt({5.6f, 0, 0}, player), 2u);
    // The move of 0.6 is more than the capsule radius 0.4 plus the query radius 0.1, so a hit at
    // the old place could come only from a stale position.
    EXPECT_EQ(heroPartsAt({5, 0, 0}, player), 0u);
    hero().SetPosition({-500, 0, 300});
    EXPECT_EQ(heroPartsAt({-500, 0, 300}, player), 2u);
    EXPECT_EQ(heroPartsAt({5.6f, 0, 0}, player), 0u);

    // Carried by a parent that moves: the colliders below it follow.
    GameObject& mount = game.engine().scene().CreateObject("Mount");
    hero().SetParent(&mount.transform());
    mount.transform().SetPosition({20, 0, 0});
    // Hero was at x -500 and the parent moved by 20, so it is now at -480 although its own
    // transform was not set again.
    EXPECT_EQ(heroPartsAt({-480, 0, 300}, player), 2u);

    // A new layer counts at the next query too.
    heroObject.SetLayer(*game.engine().assets().LayerIndex("Enemy"));
    EXPECT_EQ(heroPartsAt({-480, 0, 300}, player), 0u);
    EXPECT_EQ(heroPartsAt({-480, 0, 300}, physics.Layers({"Enemy"})), 2u);
}

TEST_F(Triggers, AnObjectThatMovesAndGoesInOneFrameLeavesNothingBehind) {
    PhysicsSystem& physics = game.engine().system<PhysicsSystem>();
    GameObject& ghost = game.engine().scene().CreateObject("Ghost");
    // No other object in the scene is on this layer, so a hit in the query below would have to be
    // the ghost.
    ghost.SetLayer(*game.engine().assets().LayerIndex("Enemy"));
    ghost.AddComponent<Collider>();
    ghost.AddComponent<LeaveAndVanish>();
    game.Step(2);
    EXPECT_TRUE(physics.OverlapSphere({40, 0, 40}, 1.0f, physics.Layers({"Enemy"})).empty());
    // One more step after the query, to show that the physics still runs with the ghost gone.
    game.Step();
}

TEST_F(Triggers, BoundsFollowTheObject) {
    hero().SetPosition({3, 0, 0});
    // This is the capsule, not the feet: x 3 - 0.4 gives 2.6, and half the height of 1.8 gives a
    // top of 0.9.
    const Bounds bounds = game.Object("Hero").GetComponent<Collider>()->bounds();
    EXPECT_NEAR(bounds.min.x, 2.6f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 0.9f, 1e-4f);
}

}  // namespace
}  // namespace wb::test
