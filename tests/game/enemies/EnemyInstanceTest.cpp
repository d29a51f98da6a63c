/*
 * Walks a hero and a stray enemy into a spawner's trigger and counts the objects that appear. The
 * scene text takes the spawn point's life as a parameter, Start loads it, Walk moves someone and
 * runs one frame, and All gathers the objects of a given name. The effect is expected in the frame
 * of entry and the enemy one second of game time later, provided the spawn point still exists by
 * then. The frame counts in the tests assume 60 steps to the second.
 */
#include <gtest/gtest.h>

#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A spawner's trigger at the origin, its spawn point beside it, the hero outside and
// an enemy that may wander in.
std::string Scene(float spawnPointLife) {
    // The trigger box reaches from -1 to 1 in x and z and from 0 to 2 in y, so the hero at z -8
    // and the stray at z 8 both start well outside.
    return R"({"objects": [
    {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [0, 0, -8], "components": {
        "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}}},
    {"name": "Stray", "tag": "Enemy", "layer": "Enemy", "position": [0, 0, 8], "components": {
        "Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]}}},
    {"name": "Spawner", "layer": "Trigger", "components": {
        "Collider": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 1, 0]}, "AudioSource": {},
        "EnemyInstance": {"spawnEffect": "template:Flash", "enemyTemplate": "template:Imp",
            "spawnPoint": "Point", "spawnPointLife": )" +
           std::to_string(spawnPointLife) + R"(, "spawnSound": "sound:SkillCast2"}}},
    {"name": "Point", "position": [3, 0, 1], "rotation": [0, 90, 0]}
]})";
}

class Spawner : public ::testing::Test {
  protected:
    // The extra step runs a frame with everyone outside, so that a later Walk is a true entry.
    void Start(float spawnPointLife) {
        game.WriteTemplate("Flash", R"({"name": "Flash"})");
        game.WriteTemplate("Imp", R"({"name": "Imp"})");
        game.WriteScene("Hall", Scene(spawnPointLife));
        game.Start("Hall");
        game.Step();
    }
    std::vector<GameObject*> All(const std::string& name) {
        std::vector<GameObject*> found;
        game.engine().scene().Visit([&](GameObject& o) {
            if (o.name() == name) found.push_back(&o);
            return true;
        });
        return found;
    }
    // Moves the object in one jump, with no path between, and runs the frame in which the trigger
    // can notice it.
    void Walk(const char* who, Vec3 to) {
        game.Object(who).transform().SetPosition(to);
        game.Step();
    }
    TestGame game;
};

TEST_F(Spawner, TheHeroWalkingInBringsTheEffectAtOnceAndTheEnemyASecondLater) {
    Start(3.0f);
    Walk("Hero", {0, 0, 0});
    EXPECT_EQ(All("Flash").size(), 1u);
    EXPECT_EQ(All("Imp").size(), 0u);
    // Walk has already run the frame of entry. After 59 more the second is one frame short, and
    // the next step completes it.
    game.Step(59);
    EXPECT_EQ(All("Imp").size(), 0u);
    game.Step();
    ASSERT_EQ(All("Imp").size(), 1u);
    const Transform& imp = All("Imp")[0]->transform();
    EXPECT_EQ(imp.position(), Vec3(3, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(imp.rotation(), EulerDegrees({0, 90, 0}))), 1.0f, 1e-5f);
    // A second entry while the spawn point stands brings a second of each.
    Walk("Hero", {0, 0, -8});
    Walk("Hero", {0, 0, 0});
    // Counted from the first entry, this ends at frame 132, inside the spawn point's 180 frames,
    // and the second enemy came due at frame 122. The 200 frames that follow carry the count well
    // past its end.
    game.Step(70);
    EXPECT_EQ(All("Flash").size(), 2u);
    EXPECT_EQ(All("Imp").size(), 2u);
    // Once the spawn point is gone, entering does nothing.
    game.Step(200);
    Walk("Hero", {0, 0, -8});
    Walk("Hero", {0, 0, 0});
    game.Step(70);
    EXPECT_EQ(All("Flash").size(), 2u);
    EXPECT_EQ(All("Imp").size(), 2u);
}

TEST_F(Spawner, ASpawnPointGoneBeforeTheSecondIsUpPlacesNoEnemy) {
    // A life of exactly one second still places the enemy in its last frame.
    for (const auto& [life, imps] :
         {std::pair{0.5f, 0u}, std::pair{0.99f, 0u}, std::pair{1.0f, 1u}}) {
        // A life of 0.99 s ends between frames 59 and 60, so its end and the enemy's arrival are
        // both handled in frame 60. The earlier due time has to win there, while at exactly 1.0 s
        // the enemy still comes first.
        SCOPED_TRACE(life);
        Start(life);
        Walk("Hero", {0, 0, 0});
        game.Step(120);
        EXPECT_EQ(All("Flash").size(), 1u);
        EXPECT_EQ(All("Imp").size(), imps);
        EXPECT_EQ(game.engine().Find("Point"), nullptr);
    }
}

TEST_F(Spawner, EnemiesDoNotWakeItAndItsWaitStandsStillWithGameTime) {
    Start(3.0f);
    Walk("Stray", {0, 0, 0});
    game.Step(70);
    EXPECT_EQ(All("Flash").size(), 0u);
    game.engine().time().SetTimeScale(0.0f);
    // The hero enters while the time scale is zero, so the 120 frames that follow add nothing to
    // his wait. Once time runs again, 60 frames make up the full second and one is left to spare.
    Walk("Hero", {0.5f, 0, 0});
    game.Step(120);
    EXPECT_EQ(All("Imp").size(), 0u);
    game.engine().time().SetTimeScale(1.0f);
    game.Step(61);
    EXPECT_EQ(All("Imp").size(), 1u);
}

}  // namespace
}  // namespace wb::test
