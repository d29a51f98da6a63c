/*
 * Runs a small hall scene and checks how overlapping capsules are pushed apart. The fixture starts
 * the scene afresh for each test; a test then moves or switches bodies, steps the game and reads
 * positions back by name. Expected gaps are sums of two radii, so they change if the capsules in
 * the JSON do.
 */
#include <gtest/gtest.h>

#include "platform/world/Collider.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Characters (solid capsules) on a floor with a wall to the east, one of them carrying a
// capsule of its own as a part.
constexpr const char* kHall = R"({"objects": [
    {"name": "Floor", "components": {"WalkableArea": {"size": [10, 0, 10]}}},
    {"name": "Wall", "position": [3.25, 1, 0], "components": {"Collider": {"isStatic": true, "size": [0.5, 2, 10]}}},
    {"name": "Hero", "position": [0, 0, 0], "components": {
        "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}},
     "children": [{"name": "Shield", "position": [0, 0, 0.2], "components": {
        "Collider": {"shape": "capsule", "radius": 0.3, "height": 1.0, "center": [0, 1, 0]}}}]},
    {"name": "Grunt", "position": [0.3, 0, 0], "components": {
        "Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]}}},
    {"name": "Pickup", "position": [-0.2, 0, 0], "components": {
        "Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "isTrigger": true}}}
]})";

class CharacterSeparation : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteScene("Hall", kHall);
        game.Start("Hall");
    }
    Vec3 At(const char* name) { return game.Object(name).transform().position(); }
    TestGame game;
};

TEST_F(CharacterSeparation, BodiesThatOverlapSlideApartEvenlyAndOnlyThoseDo) {
    game.Step();
    // The radii are 0.35 and 0.5, so touching means 0.85 apart. They start 0.3 apart, an overlap
    // of 0.55, and Hero moves half of it, from 0 to -0.275.
    EXPECT_NEAR(glm::distance(At("Hero"), At("Grunt")), 0.85f, 1e-4f);
    EXPECT_NEAR(At("Hero").x, -0.275f, 1e-4f);   // each gave way by half the overlap
    EXPECT_EQ(At("Pickup"), Vec3(-0.2f, 0, 0));  // triggers are not bodies
    EXPECT_NEAR(game.Object("Hero/Shield").transform().localPosition().z, 0.2f, 1e-6f);
}

TEST_F(CharacterSeparation, AWallHoldsOneBodySoTheOtherGivesWayAndABodySwitchedOffPushesNobody) {
    // The wall's near face is at x 3.25 - 0.25 = 3, so Grunt with radius 0.5 just touches it. Hero
    // starts 0.4 away, an overlap of 0.45 that Grunt has no room to share.
    game.Object("Grunt").transform().SetPosition({2.5f, 0, 0});  // against the wall
    game.Object("Hero").transform().SetPosition({2.1f, 0, 0});
    game.Step(10);
    EXPECT_GT(glm::distance(At("Hero"), At("Grunt")), 0.84f);
    EXPECT_LT(At("Grunt").x, 3.0f);
    game.Object("Grunt").GetComponent<Collider>()->SetEnabled(false);
    game.Object("Hero").transform().SetPosition(At("Grunt"));
    game.Step();
    EXPECT_EQ(At("Hero"), At("Grunt"));
}

}  // namespace
}  // namespace wb::test
