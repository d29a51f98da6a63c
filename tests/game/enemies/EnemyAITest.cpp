#include <gtest/gtest.h>

#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/PlayerHealth.h"
#include "platform/animation/Animator.h"
#include "platform/world/Collider.h"
#include "platform/world/NavAgent.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A 20 x 20 room with a block in the middle, a hero who can be placed anywhere, and an
// enemy on the shipped grunt controller patrolling the four corners around the block.
std::string Room(const std::string& enemyName, const std::string& aiFields,
                 const std::string& heroPosition) {
    return R"({"objects": [
    {"name": "Floor", "components": {"WalkableArea": {"size": [20, 0, 20]}}, "children": [
        {"name": "Block", "position": [0, 1, 0], "components": {"Collider": {"isStatic": true, "size": [3, 2, 3]}}}]},
    {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": )" +
           heroPosition + R"(, "components": {
        "Collider": {"shape": "capsule", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
        "PlayerHealth": {"playerHealth": 100, "realHealth": 100}}},
    {"name": "Route", "children": [
        {"name": "P0", "position": [4, 0, -4]}, {"name": "P1", "position": [4, 0, 4]},
        {"name": "P2", "position": [-4, 0, 4]}, {"name": "P3", "position": [-4, 0, -4]}]},
    {"name": ")" +
           enemyName +
           R"(", "tag": "Enemy", "layer": "Enemy", "position": [-4, 0, -4], "components": {
        "Collider": {"shape": "capsule", "radius": 0.5, "height": 2.0, "center": [0, 1, 0]},
        "Animator": {"controller": "Grunt"},
        "NavAgent": {"speed": 4},
        "EnemyHealth": {"maxHealth": 100, "realHealth": 100},
        "EnemyAI": {"chaseSpeed": 2, "waypoints": ["Route/P0", "Route/P1", "Route/P2", "Route/P3"])" +
           aiFields + R"(}}}
]})";
}

class EnemyBehaviour : public ::testing::Test {
  protected:
    void Start(const std::string& enemyName, const std::string& aiFields = "",
               const std::string& heroPosition = "[30, 0, 30]") {
        game.UseShippedController("Grunt");
        game.WriteScene("Room", Room(enemyName, aiFields, heroPosition));
        game.Start("Room");
        enemy = Ref<GameObject>(&game.Object(enemyName));
    }
    EnemyAI& ai() { return *enemy->GetComponent<EnemyAI>(); }
    Animator& animator() { return *enemy->GetComponent<Animator>(); }
    NavAgent& agent() { return *enemy->GetComponent<NavAgent>(); }
    Vec3 position() { return enemy->transform().position(); }
    GameObject& hero() { return game.Object("Hero"); }
    // The waypoint indices the enemy heads for, in the order it takes them up.
    std::vector<int32_t> Targets(int frames) {
        std::vector<int32_t> order{ai().currentWaypoint()};
        for (int i = 0; i < frames; ++i) {
            game.Step();
            if (ai().currentWaypoint() != order.back()) order.push_back(ai().currentWaypoint());
        }
        return order;
    }

    TestGame game;
    Ref<GameObject> enemy;
};

TEST_F(EnemyBehaviour, APatrolVisitsItsWaypointsInListOrderAroundTheBlock) {
    Start("Sentry");
    // The first leg is set before the first frame: from P3's corner to P0.
    game.Step();
    ASSERT_GT(agent().remainingDistance(), 7.0f);
    EXPECT_EQ(ai().currentWaypoint(), 0);
    float wanderedIntoBlock = 0.0f;
    std::vector<int32_t> order{0};
    for (int i = 0; i < 60 * 12; ++i) {
        game.Step();
        const Vec3 p = position();
        wanderedIntoBlock =
            std::max(wanderedIntoBlock, std::min(2.0f - std::abs(p.x), 2.0f - std::abs(p.z)));
        if (ai().currentWaypoint() != order.back()) {
            // It switches target only where the previous one stands (and has taken one
            // frame's step toward the next since).
            const std::string previous = "Route/P" + std::to_string(order.back());
            const Vec3 reached = game.Object(previous).transform().position();
            EXPECT_LT(glm::distance(Vec2(p.x, p.z), Vec2(reached.x, reached.z)),
                      4.0f / 60.0f + 0.01f);
            order.push_back(ai().currentWaypoint());
        }
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
    EXPECT_LE(wanderedIntoBlock, 0.0f);
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed"), 1.0f);
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Walk"));
}

TEST_F(EnemyBehaviour, AnEnemyGruntKeepsItsSceneAgentAndTakesNoFirstLeg) {
    Start("EnemyGrunt", R"(, "navAgent": "EnemyGrunt#NavAgent")");
    // No first destination: it has arrived at once and heads for the second waypoint.
    const std::vector<int32_t> order = Targets(60 * 8);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 4),
              (std::vector<int32_t>{0, 1, 2, 3}));
}

struct Band {
    float distance;
    bool agentStopped;
    bool run;
    bool attack;
};

TEST_F(EnemyBehaviour, TheBandEdgesBelongToTheNearerBand) {
    Start("Sentry");
    game.Step();
    // Attacking leaves "Run" as it was: false here.
    for (const Band band : {Band{7.01f, false, false, false}, Band{7.0f, true, true, false},
                            Band{2.51f, true, true, false}, Band{2.5f, true, false, true},
                            Band{1.0f, true, false, true}}) {
        SCOPED_TRACE(band.distance);
        // Straight out along x from where the enemy stands: the 3D distance is exact.
        animator().SetBool("Attack", false);
        animator().SetBool("Run", false);
        hero().transform().SetPosition(position() + Vec3(band.distance, 0.0f, 0.0f));
        game.engine().time().SetTimeScale(0.0f);  // nothing moves, the AI still decides
        game.Step(2);
        game.engine().time().SetTimeScale(1.0f);
        EXPECT_EQ(agent().isStopped(), band.agentStopped);
        EXPECT_EQ(animator().GetBool("Run"), band.run);
        EXPECT_EQ(animator().GetBool("Attack"), band.attack);
    }
}

TEST_F(EnemyBehaviour, AChaseFacesTheHeroAndMovesByTheRunAnimationOnly) {
    Start("Sentry");
    game.Step();
    hero().transform().SetPosition(position() + Vec3(5.0f, 0.0f, 0.0f));  // to its right
    game.Step(2);
    ASSERT_TRUE(animator().IsPlaying("Base Layer.Run"));
    const Vec3 start = position();
    const int32_t target = ai().currentWaypoint();
    game.Step(30);
    const Vec3 toHero = glm::normalize(hero().transform().position() - position());
    EXPECT_GT(glm::dot(enemy->transform().forward(), toHero), 0.999f);
    EXPECT_TRUE(agent().isStopped());
    EXPECT_FLOAT_EQ(animator().GetFloat("Speed"), 2.0f);
    // Straight at the hero, at the run clip's own speed: the agent adds nothing.
    EXPECT_NEAR(position().x - start.x, 3.6f * 30.0f / 60.0f, 0.05f);
    EXPECT_NEAR(position().z, start.z, 1e-3f);
    EXPECT_EQ(ai().currentWaypoint(), target);
    // Back out of the near band: the patrol resumes toward the same waypoint.
    hero().transform().SetPosition({30, 0, 30});
    game.Step(2);
    EXPECT_FALSE(agent().isStopped());
    EXPECT_EQ(ai().currentWaypoint(), target);
}

TEST_F(EnemyBehaviour, ADeadEnemyStopsAndCannotBeHitButCelebratesWithTheOthers) {
    Start("Sentry");
    game.Step();
    enemy->GetComponent<EnemyHealth>()->EnemyTakeBlood(500);
    game.Step();
    EXPECT_TRUE(agent().isStopped());
    EXPECT_FALSE(enemy->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Dying"));
    // It holds the dead pose until it is removed.
    game.Step(100);
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Dying"));
    game.Step(20);
    EXPECT_FALSE(enemy);
}

TEST_F(EnemyBehaviour, WhenTheHeroDiesTheEnemyCelebratesAndReturnsToStand) {
    Start("Sentry", "", "[-4, 0, -2]");  // within reach of the enemy's corner
    game.Step(2);
    ASSERT_TRUE(animator().GetBool("Attack"));
    game.Get<PlayerHealth>("Hero").TakeBlood(-1000);
    bool celebrated = false;
    bool stoodAgain = false;
    for (int i = 0; i < 240; ++i) {
        // The AI sees the state the last frame's animation left.
        const bool standing = animator().IsPlaying("Base Layer.Stand");
        game.Step();
        celebrated = celebrated || animator().IsPlaying("Base Layer.Victory");
        stoodAgain = stoodAgain || (celebrated && animator().IsPlaying("Base Layer.Stand"));
        EXPECT_TRUE(agent().isStopped());
        // True in every frame but those in which the stand state plays.
        EXPECT_EQ(animator().GetBool("Victory"), !standing);
    }
    EXPECT_TRUE(celebrated);
    EXPECT_TRUE(stoodAgain);
}

TEST(EnemyData, AnEnemyTheStepCouldNotRunIsRejectedWhenTheSceneLoads) {
    struct Case {
        const char* name;
        const char* ai;
        const char* error;
    };
    for (const Case c :
         {Case{"Sentry", R"({"chaseSpeed": 2})",
               "Room.json: /objects/1/components/EnemyAI/waypoints: an enemy needs at least one "
               "waypoint"},
          Case{"Sentry", R"({"waypoints": []})", "/objects/1/components/EnemyAI/waypoints"},
          Case{"EnemyGrunt", R"({"waypoints": ["Spot"]})",
               "Room.json: /objects/1/components/EnemyAI/navAgent: an object named "
               "\"EnemyGrunt\" takes its navigation agent from the scene"}}) {
        SCOPED_TRACE(c.ai);
        TestGame game;
        game.WriteScene("Room", std::string(R"({"objects": [{"name": "Spot"},
            {"name": ")") + c.name + R"(", "components": {"NavAgent": {}, "EnemyAI": )" +
                                    c.ai + "}}]}");
        try {
            game.Start("Room");
            ADD_FAILURE() << "the scene opened";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(EnemyData, ASpawnedEnemyMustBringItsWaypoints) {
    TestGame game;
    game.WriteTemplate("Loner", R"({"name": "Loner", "components": {"EnemyAI": {}}})");
    game.WriteScene("Room", R"({"objects": [{"name": "Spawner", "components": {
        "EnemyInstance": {"enemyTemplate": "template:Loner"}}}]})");
    try {
        game.Start("Room");
        ADD_FAILURE() << "the scene opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "/objects/0/components/EnemyInstance/enemyTemplate: template \"Loner\": "
                      "/components/EnemyAI/waypoints: an enemy needs at least one waypoint"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace wb::test
