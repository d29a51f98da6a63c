/*
 * Checks path finding and wall handling on a small two-room level, for agents that walk to a
 * destination, for moves made by code and for animators with root motion. The fixture starts that
 * level before each of its tests, and some then write further files and start a second engine on
 * them. Most tests change the gate or a destination, step a number of frames and compare positions
 * along x, where a value below 0 means still in the west room. The last two tests build their own
 * game, because they are about changing scenes and loading in the background.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/world/NavAgent.h"
#include "platform/world/NavigationSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Two rooms side by side (x -10..0 and 0..10, z -5..5) joined by a doorway at z 0 in the
// wall at x 0, a pillar in the west room, and a gate that can close the doorway.
constexpr const char* kRooms = R"({"objects": [
    {"name": "Floor", "components": {"WalkableArea": {"size": [20, 0, 10]}}},
    {"name": "WallNorth", "position": [0, 1, 5.25], "components": {"Collider": {"isStatic": true, "size": [20, 2, 0.5]}}},
    {"name": "WallSouth", "position": [0, 1, -5.25], "components": {"Collider": {"isStatic": true, "size": [20, 2, 0.5]}}},
    {"name": "WallMidNorth", "position": [0, 1, 3], "components": {"Collider": {"isStatic": true, "size": [0.5, 2, 4]}}},
    {"name": "WallMidSouth", "position": [0, 1, -3], "components": {"Collider": {"isStatic": true, "size": [0.5, 2, 4]}}},
    {"name": "Pillar", "position": [-5, 1, 0], "components": {"Collider": {"isStatic": true, "size": [2, 2, 2]}}},
    {"name": "Gate", "active": false, "position": [0, 1, 0], "components": {"PathBlocker": {"size": [0.5, 2, 2]}}},
    {"name": "Grunt", "position": [-8, 0, 0], "components": {"NavAgent": {"speed": 4}}}
]})";

class Navigation : public ::testing::Test {
  protected:
    void SetUp() override {
        game.WriteScene("Rooms", kRooms);
        game.Start("Rooms");
    }
    bool InsidePillar(Vec3 p) const {
        // The pillar is 2 m wide around (-5, 0), which gives x -6 to -4 and z -1 to 1. The bounds
        // are strict, so touching a face is not inside.
        return p.x > -6.0f && p.x < -4.0f && p.z > -1.0f && p.z < 1.0f;
    }
    TestGame game;
};

TEST_F(Navigation, AnAgentPatrolsAroundThePillarAndReachesEveryWaypointExactly) {
    NavAgent& agent = game.Get<NavAgent>("Grunt");
    // The straight line from the start at x -8 to the first point runs through the pillar. The
    // next three points circle it, and the last one lies beyond the doorway.
    const Vec3 waypoints[] = {{-2, 0, 0}, {-5, 0, 3.5f}, {-8, 0, 0}, {-5, 0, -3.5f}, {8, 0, 0}};
    for (const Vec3& waypoint : waypoints) {
        ASSERT_TRUE(agent.SetDestination(waypoint));
        EXPECT_GT(agent.remainingDistance(), 0.5f);  // never a stale 0
        // The frame limit makes a stuck agent fail the check below instead of looping forever.
        for (int frame = 0; frame < 600 && agent.remainingDistance() > 0.0f; ++frame) {
            game.Step();
            ASSERT_FALSE(InsidePillar(agent.transform().position()));
        }
        EXPECT_EQ(agent.remainingDistance(), 0.0f);
        // Multiplying by (1, 0, 1) drops the height, so only the distance along the floor counts.
        EXPECT_NEAR(glm::distance(agent.transform().position() * Vec3(1, 0, 1), waypoint), 0.0f,
                    0.05f);
    }
}

TEST_F(Navigation, AWaypointOffTheMeshStillCountsAsReached) {
    NavAgent& agent = game.Get<NavAgent>("Grunt");
    ASSERT_TRUE(agent.SetDestination({-5, 0, 0}));  // inside the pillar
    game.Step(300);
    // The distance must come down to 0 although the pillar's centre can't be entered; code that
    // waits for 0 would otherwise wait forever.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(Navigation, MovesByCodeStopAtWallsAndAtAClosedGateUntilItOpens) {
    NavigationSystem& navigation = game.engine().system<NavigationSystem>();
    // At z 3 the way east meets the north part of the middle wall, which covers z 1 to 5. The move
    // at z 0 below goes through the gap between z -1 and 1.
    const Vec3 intoWall = navigation.ConstrainMove({-2, 0, 3}, {2, 0, 3});
    EXPECT_LT(intoWall.x, 0.0f);
    const Vec3 throughDoor = navigation.ConstrainMove({-1, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(throughDoor.x, 1.0f, 0.05f);

    game.Object("Gate").SetActive(true);  // closed
    // No frame is stepped after closing the gate: the very next move must already respect it.
    EXPECT_LT(navigation.ConstrainMove({-1.5f, 0, 0}, {1.5f, 0, 0}).x, 0.0f);
    NavAgent& agent = game.Get<NavAgent>("Grunt");
    // The result is not checked, as the goal is out of reach; what matters is that the agent stays
    // in the west room.
    agent.SetDestination({8, 0, 0});
    game.Step(400);
    EXPECT_LT(agent.transform().position().x, 0.0f);

    game.Object("Gate").SetActive(false);  // open
    EXPECT_NEAR(navigation.ConstrainMove({-1.5f, 0, 0}, {1.5f, 0, 0}).x, 1.5f, 0.05f);
    agent.SetDestination({8, 0, 0});
    game.Step(400);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_GT(agent.transform().position().x, 7.0f);
}

TEST_F(Navigation, StoppedAgentsStayAndTimeScaleZeroFreezesThem) {
    NavAgent& agent = game.Get<NavAgent>("Grunt");
    agent.SetDestination({-2, 0, 0});
    // Stopped before the first step, so the agent must still be exactly at its starting x of -8.
    agent.Stop();
    game.Step(30);
    EXPECT_FLOAT_EQ(agent.transform().position().x, -8.0f);
    agent.Resume();
    // Set before any frame runs after Resume, so only the time scale can be what holds the agent
    // here.
    game.engine().time().SetTimeScale(0.0f);
    game.Step(30);
    EXPECT_FLOAT_EQ(agent.transform().position().x, -8.0f);
    game.engine().time().SetTimeScale(1.0f);
    game.Step(30);
    // No new destination was given: the one set before Stop has to survive both the stop and the
    // freeze.
    EXPECT_GT(agent.transform().position().x, -8.0f);
}

TEST_F(Navigation, RootMotionStopsAtAWallAndAtAClosedGateAndPassesOnceItOpens) {
    game.WriteFile("animation/Runner.json", R"({"parameters": {"Run": true},
        "clips": {"Run": {"length": 1, "loop": true, "rootMotionSpeed": 4}},
        "layer": {"name": "Base Layer", "defaultState": "Run", "states": [{"name": "Run", "clip": "Run"}]}})");
    // Cuts off the closing "]}" of the level, the last one in the text, and puts two more objects
    // and a new "]}" in its place. Both face east: Runner at z 3 towards the wall, Sprinter at z 0
    // towards the gate.
    game.WriteScene("Run", std::string(kRooms).replace(std::string(kRooms).rfind("]}"), 2, R"(,
        {"name": "Runner", "position": [-3, 0, 3], "rotation": [0, 90, 0], "components": {"Animator": {"controller": "Runner"}}},
        {"name": "Sprinter", "position": [-3, 0, 0], "rotation": [0, 90, 0], "components": {"Animator": {"controller": "Runner"}}}]})"));
    // Replaces the engine the fixture started, so objects fetched from the earlier one can't be
    // used past this point.
    game.Start("Run");
    game.Object("Gate").SetActive(true);
    game.Step(60);
    EXPECT_LT(game.Object("Runner").transform().position().x, 0.0f);  // the wall between the rooms
    EXPECT_LT(game.Object("Sprinter").transform().position().x, 0.0f);  // the closed gate
    game.Object("Gate").SetActive(false);
    game.Step(60);
    EXPECT_LT(game.Object("Runner").transform().position().x, 0.0f);
    EXPECT_GT(game.Object("Sprinter").transform().position().x, 3.0f);
}

// An animator whose root motion a wall holds says so through its stall parameter once it
// has stood still for its stall time, and stops saying so the frame it gets on again.
TEST_F(Navigation, AnAnimatorHeldFastSaysSoUntilItMovesAgain) {
    game.WriteFile("animation/Runner.json", R"({"parameters": {"Run": true, "Blocked": false},
        "clips": {"Run": {"length": 1, "loop": true, "rootMotionSpeed": 4}},
        "layer": {"name": "Base Layer", "defaultState": "Run", "states": [{"name": "Run", "clip": "Run"}]}})");
    const std::string runner =
        R"({"controller": "Runner", "stallParameter": "Blocked", "stallSeconds": 0.25})";
    game.WriteScene("Run", std::string(kRooms).replace(std::string(kRooms).rfind("]}"), 2,
                                                       R"(,
        {"name": "Runner", "position": [-3, 0, 3], "rotation": [0, 90, 0], "components": {"Animator": )" +
                                                           runner + R"(}},
        {"name": "Sprinter", "position": [-3, 0, 0], "rotation": [0, 90, 0], "components": {"Animator": )" +
                                                           runner + R"(}}]})"));
    game.Start("Run");
    game.Object("Gate").SetActive(true);
    auto blocked = [&](const char* name) { return game.Get<Animator>(name).GetBool("Blocked"); };
    game.Step(30);  // about at the wall and the gate, still running
    EXPECT_FALSE(blocked("Runner"));
    // Enough frames for both to come to a halt and then stand for longer than the 0.25 s stall
    // time.
    game.Step(60);
    EXPECT_TRUE(blocked("Runner"));
    EXPECT_TRUE(blocked("Sprinter"));
    game.Object("Gate").SetActive(false);
    // Two frames are far less than the stall time, so the flag must drop on moving again without a
    // delay of its own. Runner still faces the wall and keeps its flag.
    game.Step(2);
    EXPECT_TRUE(blocked("Runner"));
    EXPECT_FALSE(blocked("Sprinter"));
}

TEST_F(Navigation, ADestinationSetInTheFrameAGateOpensIsPlannedThroughIt) {
    game.Object("Gate").SetActive(true);
    game.Step();  // the closed gate is on the mesh
    NavAgent& agent = game.Get<NavAgent>("Grunt");
    game.Object("Gate").SetActive(false);
    // Planned without a step since the gate opened, so the plan can't rely on the mesh as the last
    // frame left it.
    agent.SetDestination({8, 0, 0});
    // Through the doorway: 16 m and a little round the pillar, not the 8 m to the gate.
    EXPECT_GT(agent.remainingDistance(), 15.5f);
    game.Object("Gate").SetActive(true);
    agent.SetDestination({8, 0, 0});
    // Closed again, the route ends at the gate: about 8 m from x -8 to the doorway at x 0.
    EXPECT_LT(agent.remainingDistance(), 9.0f);
}

TEST(NavigationAcrossScenes, AKeptAgentPlansAgainOnTheNextScenesMeshOrStopsWithoutOne) {
    TestGame game;
    std::string withoutGrunt = kRooms;
    // Erases from the comma before Grunt to the end, closing "]}" included, which is why it is
    // added back below. The line break and indent must match the level text exactly, or find fails
    // and erase throws.
    withoutGrunt.erase(withoutGrunt.find(R"(,
    {"name": "Grunt")"),
                       std::string::npos);
    game.WriteScene("Rooms", kRooms);
    game.WriteScene("MoreRooms", withoutGrunt + "]}");
    game.WriteScene("Void", R"({"objects": []})");
    Engine& engine = game.Start("Rooms");
    Ref<GameObject> grunt(game.Object("Grunt"));
    grunt->GetComponent<NavAgent>()->SetDestination({8, 0, 0});
    game.Step(30);
    // Comes before Open, so the agent is already marked when the scene changes; the change is
    // complete after the next step.
    engine.scenes().KeepAlive(*grunt);
    engine.scenes().Open("MoreRooms");
    game.Step();
    ASSERT_TRUE(grunt);
    ASSERT_EQ(engine.scenes().currentName(), "MoreRooms");
    // No destination is set after the change. Arriving at x 8 shows that the old goal was kept and
    // planned anew on this scene's mesh.
    game.Step(400);
    NavAgent& agent = *grunt->GetComponent<NavAgent>();
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_NEAR(grunt->transform().position().x, 8.0f, 0.1f);

    agent.SetDestination({-8, 0, 0});
    game.Step(10);
    engine.scenes().KeepAlive(*grunt);
    engine.scenes().Open("Void");
    game.Step();
    ASSERT_TRUE(grunt);
    // Taken after the scene change, while the agent still had most of its way to x -8 ahead, so
    // any further walking would show.
    const Vec3 stoppedAt = grunt->transform().position();
    game.Step(60);
    EXPECT_EQ(grunt->transform().position(), stoppedAt);
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
}

TEST(NavigationLoading, ASceneLoadedInTheBackgroundGetsItsMeshWithItsGateClosed) {
    TestGame game;
    std::string rooms = kRooms;
    const std::string open = R"("name": "Gate", "active": false)";
    // Only the gate's own flag changes, so the scene starts with the doorway closed.
    rooms.replace(rooms.find(open), open.size(), R"("name": "Gate", "active": true)");
    game.WriteScene("Rooms", rooms);
    game.WriteScene("Loading", R"({"objects": []})");
    game.Start("Loading");
    auto load = game.engine().scenes().OpenInBackground("Rooms");
    // The short sleep gives the background load real time, as stepped frames alone could run out
    // before it is done. The limit allows at least 4 s before the test fails.
    for (int frame = 0; frame < 2000 && !load->isDone(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        game.Step();
    }
    ASSERT_TRUE(load->isDone());
    ASSERT_FALSE(load->failed());
    NavigationSystem& navigation = game.engine().system<NavigationSystem>();
    EXPECT_LT(navigation.ConstrainMove({-1.5f, 0, 0}, {1.5f, 0, 0}).x, 0.0f);
    // The mesh must have come with the background load, not been built during a frame, where it
    // would hold up the game.
    EXPECT_EQ(navigation.buildsOnFrameThread(), 0);
    game.Object("Gate").SetActive(false);
    EXPECT_NEAR(navigation.ConstrainMove({-1.5f, 0, 0}, {1.5f, 0, 0}).x, 1.5f, 0.05f);
}

}  // namespace
}  // namespace wb::test
