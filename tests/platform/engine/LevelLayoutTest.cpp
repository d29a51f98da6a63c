/*
 * Loads small levels written as text maps into a test game and checks what the engine builds from
 * them or how it refuses them. Sound levels are measured by the positions of objects, the sizes of
 * walls, the settings on the camera and where the navigation mesh lets a walker go. Broken ones
 * are opened while a good scene runs: the opening must fail, the console must name the place of
 * the fault, and the running scene must stay. Errors count map rows from 0, as indices in the JSON
 * path, and columns from 1.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RoomSound.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Mesh.h"
#include "platform/world/Collider.h"
#include "platform/world/NavigationSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Two rooms joined by a doorway, 2 m cells, the world's centre on the west room's middle.
//   columns 0..8, rows 0..4; the doorway '=' at column 4, row 2.
constexpr const char* kTwoRooms = R"({
  "level": {
    "cell": 2, "wallHeight": 3, "origin": [2, 2],
    "palette": {"wall": "#806040"},
    "camera": {"background": "#101020", "ambient": [0.3, 0.3, 0.3], "fog": "#101020",
               "fogStart": 10, "fogEnd": 30},
    "sun": {"color": "#8090C0", "intensity": 0.7},
    "map": [
      "#########",
      "#T..#...#",
      "#.S.=.o.#",
      "#...#.E.#",
      "#########"
    ],
    "legend": {
      "S": {"marker": "Start"},
      "E": {"marker": "Exit", "place": {"name": "Crate", "offset": [0, 0.5, 0],
            "components": {"Collider": {"isStatic": true, "size": [1, 1, 1]}}}},
      "=": {"door": "Gate #"},
      "T": {"mount": {"name": "Torch", "offset": [0, 1.9, 0]}}
    }
  },
  "objects": [
    {"name": "Hero", "at": "Start", "offset": [0.5, 0, 0]},
    {"name": "Coin", "at": [6, 1]}
  ]
})";

// The level's look sets how it sounds too: its music and its room's own loop on the camera,
// and how much the room rings.
TEST(LevelLayout, TheCamerasLookGivesTheLevelItsMusicItsRoomsSoundAndItsReverb) {
    // The files have to be written before Start(), which loads the sounds and the scene.
    TestGame game;
    game.WriteFile("sounds.json", R"({"sounds": {
        "Tune": {"length": 1, "loopable": true, "layers": [{"wave": "sine", "frequency": 220}]},
        "Drips": {"length": 1, "loopable": true, "layers": [{"wave": "noise"}]}}})");
    // The scene needs its "Hero": a level with a camera is refused when there is no such object
    // for the camera to follow.
    game.WriteScene("Cave", R"({"level": {"map": ["###", "#S#", "###"],
        "legend": {"S": {"marker": "Start"}},
        "camera": {"music": "Tune", "reverb": 0.25, "reverbSeconds": 1.1, "ambience": "Drips"}},
        "objects": [{"name": "Hero", "at": "Start"}]})");
    game.Start("Cave");
    GameObject& camera = game.Object("Main Camera");
    EXPECT_EQ(camera.GetComponent<AudioSource>()->clip.name, "Tune");
    // ASSERT, since the two lines below dereference the component.
    ASSERT_NE(camera.GetComponent<RoomSound>(), nullptr);
    // "reverb" in the scene is the component's send, and "reverbSeconds" its seconds.
    EXPECT_FLOAT_EQ(camera.GetComponent<RoomSound>()->send, 0.25f);
    EXPECT_FLOAT_EQ(camera.GetComponent<RoomSound>()->seconds, 1.1f);
    // The room's loop has a source on a child of the camera, because the camera's own source
    // already carries the music.
    const AudioSource& room = game.Get<AudioSource>("Main Camera/Ambience");
    EXPECT_EQ(room.clip.name, "Drips");
    EXPECT_TRUE(room.loop);
    EXPECT_TRUE(room.playOnStart);
}

// Positions follow from the origin cell [2, 2] and the 2 m cells: x = (column - 2) * 2 and z = (2
// - row) * 2. Rows run down the map while z grows northwards.
TEST(LevelLayout, TheMapExpandsToWalkableRoomsSolidWallsMarkersAndPlacedObjects) {
    TestGame game;
    game.WriteScene("Rooms", kTwoRooms);
    Engine& engine = game.Start("Rooms");

    // Markers and placements stand on their cells; "at" takes an offset.
    EXPECT_EQ(game.Object("Markers/Start").transform().position(), Vec3(0, 0, 0));
    // "E" stands at column 6, row 3: x = (6 - 2) * 2 = 8 and z = (2 - 3) * 2 = -2.
    EXPECT_EQ(game.Object("Markers/Exit").transform().position(), Vec3(8, 0, -2));
    EXPECT_EQ(game.Object("Hero").transform().position(), Vec3(0.5f, 0, 0));
    // Given by cell and not by marker: "at" is [column, row] counted from 0, so [6, 1] is x = 8, z
    // = 2.
    EXPECT_EQ(game.Object("Coin").transform().position(), Vec3(8, 0, 2));
    // The crate shares the exit's cell, raised by its own offset of 0.5 m.
    EXPECT_EQ(game.Object("Crate").transform().position(), Vec3(8, 0.5f, -2));
    // The doorway runs between walls north and south of it, so its gate turns across X.
    EXPECT_NEAR(game.Object("Markers/Gate 1").transform().forward().x, 1.0f, 1e-5f);
    // The torch hangs on the south face of its wall, facing the room.
    GameObject& torch = game.Object("Torch");
    // "T" is at column 1, row 1, whose middle is x = -2, z = 2. The south face lies half a cell, 1
    // m, further south, hence z = 1 below.
    EXPECT_NEAR(torch.transform().position().x, -2.0f, 1e-5f);
    EXPECT_NEAR(torch.transform().position().z, 1.0f, 1e-5f);
    EXPECT_NEAR(torch.transform().forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(engine.FindWithTag("MainCamera")->name(), "Main Camera");

    // Walls facing away from the camera stand tall; those between a room and the camera
    // are knee-high, yet stop a walker like any wall.
    const Mesh& backWall = *game.Object("Level/Walls/Wall 0-0").GetComponent<Mesh>();
    EXPECT_FLOAT_EQ(backWall.size.y, 3.0f);
    // The palette's #806040 has red 128 and green 96. The ratio is compared instead of the values,
    // so a change of brightness that is the same for both channels doesn't matter.
    EXPECT_NEAR(backWall.color.x / backWall.color.y, 128.0f / 96.0f, 0.01f);  // the palette's
    GameObject* low = nullptr;
    // The visitor returns true to go on, so the walk ends at the first match.
    engine.scene().Visit([&](GameObject& object) {
        // Column 8 is the east wall. The number after the dash is left open, so the test doesn't
        // depend on how the wall is divided.
        if (object.name().rfind("Low Wall 8-", 0) == 0) low = &object;
        return low == nullptr;
    });
    // The lines below dereference the pointer, which is still null if no wall matched.
    ASSERT_NE(low, nullptr);
    EXPECT_FLOAT_EQ(low->GetComponent<Mesh>()->size.y, 0.6f);
    // What is seen and what blocks differ on purpose in height: the mesh is 0.6 m, the collider
    // keeps the full 3 m of "wallHeight".
    EXPECT_FLOAT_EQ(low->GetComponent<Collider>()->size.y, 3.0f);

    auto& navigation = engine.system<NavigationSystem>();
    NavMesh& mesh = *navigation.mesh();
    // Through the doorway to the exit's room, round the pillar.
    const NavPath toExit = mesh.FindPath({0, 0, 0}, {6, 0, -2});
    // An empty path and a partial one are different failures: no route at all, and a route that
    // ends before the goal.
    ASSERT_FALSE(toExit.Empty());
    EXPECT_FALSE(toExit.partial);
    // Nobody walks through the wall between the rooms, the east wall or the pillar.
    EXPECT_LT(navigation.ConstrainMove({2, 0, 2}, {6, 0, 2}).x, 3.0f);
    // The wall cell of column 8 has its middle at x = 12 and begins at 11. In the line above, the
    // wall of column 4 has its middle at 4 and begins at 3.
    EXPECT_LT(navigation.ConstrainMove({8, 0, 2}, {14, 0, 2}).x, 11.0f);
    // The pillar "o" is at column 6, row 2, so its cell begins at x = 7. The bound of 7.5 leaves
    // room for a pillar narrower than its cell.
    EXPECT_LT(navigation.ConstrainMove({6, 0, 0}, {9, 0, 0}).x, 7.5f);
    // This point is the middle of the east wall, and no walkable ground may be found within the
    // search extents around it.
    EXPECT_FALSE(mesh.Project({12, 0, 0}, mesh.SearchExtents()));
}

// One level that must be refused, with the complaint expected for it.
struct BrokenLevel {
    // Turned into the test's name by the lambda below, which replaces spaces and hyphens. Other
    // punctuation would make the name invalid.
    const char* what;
    // A string and not a literal, because some maps are put together at run time. The text goes
    // between {"level": and a closing brace, so a case may close the level early and add an
    // "objects" list behind it.
    std::string level;  // the "level" object
    const char* expected;
};

// GoogleTest finds this by the type's namespace and prints the short label in its output instead
// of the raw bytes of the struct.
void PrintTo(const BrokenLevel& level, std::ostream* out) {
    *out << level.what;
}

class BrokenLevelScene : public ::testing::TestWithParam<BrokenLevel> {};

// A scene that fails to load must leave the running one untouched, so the good scene is opened
// first and its object looked for at the end.
TEST_P(BrokenLevelScene, IsRejectedWithWhereAndNothingIsBuilt) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
    game.WriteScene("Broken", std::string(R"({"level": )") + GetParam().level + "}");
    Engine& engine = game.Start("Good");
    EXPECT_FALSE(engine.scenes().OpenNow("Broken"));
    // Looks through the whole console, so other lines may come before or after. On failure the
    // last line is shown as a hint.
    EXPECT_TRUE(engine.console().Contains(GetParam().expected))
        << engine.console().lines().back().text;
    EXPECT_NE(engine.Find("Survivor"), nullptr);
}

// Columns in messages count from 1, while "at" counts from 0: a hero at [0, 1] is reported at
// /level/map/1 column 1. A marker in row 1 with an offset of 2 m north ends in the wall of row 0.
// Thirty cells of 8 m span the 240 m of the navigation case. In "#éx..#" the "x" is column 3 by
// characters but would be 4 by bytes. The offset 1e39 fits a double but not a float, which ends
// near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelScene,
    ::testing::Values(
        BrokenLevel{"unknown character", R"({"map": ["###", "#.x#", "###"]})",
                    "data/scenes/Broken.json: /level/map/1 column 3: 'x' is neither a tile"},
        BrokenLevel{"built-in redefined", R"({"map": ["#"], "legend": {"#": {"marker": "A"}}})",
                    "/level/legend/#: '#' is a built-in tile"},
        BrokenLevel{"second marker", R"({"map": ["#####", "#M.M#", "#####"],
                                        "legend": {"M": {"marker": "Merchant"}}})",
                    "/level/map/1 column 4: a second marker \"Merchant\""},
        BrokenLevel{"door without walls", R"({"map": ["#####", "#.=.#", "#...#", "#####"],
                                             "legend": {"=": {"door": "Gate"}}})",
                    "/level/map/1 column 3: a door needs walls on two opposite sides"},
        BrokenLevel{"mount on a knee-high wall", R"({"map": ["#####", "#.T.#", "#####"],
                                                     "legend": {"T": {"mount": {"name": "Torch"}}}})",
                    "/level/map/1 column 3: a mount needs a tall wall"},
        BrokenLevel{"mount facing away", R"({"map": ["###", "#.T", "###"],
                                                     "legend": {"T": {"mount": {"name": "Torch"}}}})",
                    "/level/map/1 column 3: a mount needs floor to the south or east"},
        BrokenLevel{"open edge", R"({"map": ["####", "#..#", "#.# "]})",
                    "/level/map/2 column 2: floor at the edge of the level: close it with a wall"},
        BrokenLevel{"bad colour",
                    R"({"map": ["###", "#.#", "###"], "palette": {"wall": "#12345"}})",
                    "/level/palette/wall: expected a colour"},
        BrokenLevel{"cell out of range", R"({"map": ["###", "#.#", "###"], "cell": 0})",
                    "/level/cell: expected a number from 0.5 to 8"},
        BrokenLevel{"unknown key", R"({"map": ["###", "#.#", "###"], "walls": 3})",
                    "/level/walls: unknown key"},
        BrokenLevel{"fog backwards",
                    R"({"map": ["###", "#.#", "###"], "camera": {"fogStart": 20, "fogEnd": 10}})",
                    "/level/camera/fogEnd: must be further than fogStart"},
        BrokenLevel{
            "fault inside a placed object",
            R"({"map": ["####", "#gg#", "####"], "legend": {"g": {"place": {"name": "G", "components": {"Nope": {}}}}}})",
            "data/scenes/Broken.json: /level/legend/g/place/components/Nope: unknown "
            "component"},
        BrokenLevel{"offset out of range",
                    R"({"map": ["###", "#S#", "###"], "legend": {"S": {"marker": "Start"}}},
                       "objects": [{"name": "Hero", "at": "Start", "offset": [1e39, 0, 0]}])",
                    "/objects/0/offset: expected three numbers [x, y, z] in metres"},
        BrokenLevel{"map too wide", R"({"map": [")" + std::string(300, '#') + R"("]})",
                    "/level/map/0: more than 256 columns"},
        // Columns count characters, not UTF-8 bytes.
        BrokenLevel{"letter of two bytes", R"({"map": ["######", "#éx..#", "######"]})",
                    "/level/map/1 column 3: 'x' is neither a tile"},
        BrokenLevel{"hero inside a wall",
                    R"({"map": ["####", "#S.#", "####"], "legend": {"S": {"marker": "Start"}}},
                       "objects": [{"name": "Hero", "at": [0, 1]}])",
                    "/objects/0/at: stands inside a wall, at /level/map/1 column 1"},
        BrokenLevel{"marker moved into a wall",
                    R"({"map": ["####", "#S.#", "####"], "legend": {"S": {"marker": "Start"}}},
                       "objects": [{"name": "Hero", "at": "Start", "offset": [0, 0, 2]}])",
                    "/objects/0/at: stands inside a wall, at /level/map/0 column 2"},
        BrokenLevel{"beyond the navigation mesh",
                    R"({"cell": 8, "map": [")" + std::string(30, '#') + R"(", "#)" +
                        std::string(28, '.') + R"(#", ")" + std::string(30, '#') + R"("]})",
                    "/level/map: the level spans 240 m, more than the navigation mesh covers"},
        BrokenLevel{"no map", R"({"cell": 2})", "/level: a level needs a \"map\""},
        BrokenLevel{
            "unknown marker",
            R"({"map": ["###", "#.#", "###"]}, "objects": [{"name": "Hero", "at": "Start"}])",
            "/objects/0/at: no marker \"Start\" in the map"},
        BrokenLevel{"at with position",
                    R"({"map": ["###", "#S#", "###"], "legend": {"S": {"marker": "Start"}}},
                       "objects": [{"name": "Hero", "at": "Start", "position": [1, 0, 0]}])",
                    "/objects/0/position: an object placed \"at\" a spot takes an \"offset\""},
        BrokenLevel{"music that is no piece",
                    R"({"map": ["###", "#.#", "###"], "camera": {"music": 3}})",
                    "/level/camera/music: expected the name of a piece of music"},
        BrokenLevel{"ambience that is no sound",
                    R"({"map": ["###", "#.#", "###"], "camera": {"ambience": 3}})",
                    "/level/camera/ambience: expected the name of a room's sound"},
        BrokenLevel{"reverb past full",
                    R"({"map": ["###", "#.#", "###"], "camera": {"reverb": 2}})",
                    "/level/camera/reverb"},
        BrokenLevel{"camera without a hero", R"({"map": ["###", "#.#", "###"], "camera": {}})",
                    "/level/camera/components/Camera/target: no object \"Hero\""}),
    [](const ::testing::TestParamInfo<BrokenLevel>& testCase) {
        // Test names allow letters, digits and underscores, so "built-in redefined" becomes
        // "built_in_redefined". Two labels that differ just in a space or a hyphen would collide.
        std::string name = testCase.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-') c = '_';
        return name;
    });

// A fault of the whole map is one error, not one per row.
TEST(LevelLayout, AMapTooWideOrEmptyIsOneError) {
    // Forty rows of 300 characters, each beyond the limit of 256 columns. The loop starts at 1
    // because the first row is already there.
    std::string wide = R"(")" + std::string(300, '#') + R"(")";
    for (int row = 1; row < 40; ++row) wide += R"(, ")" + std::string(300, '#') + R"(")";
    // The other three are a map without rows, one with a single empty row, and one whose three
    // rows hold nothing but blanks.
    for (const std::string& map :
         {wide, std::string(), std::string(R"("")"), std::string(R"("", "   ", "")")}) {
        // Cut to 40 characters, as the wide map would otherwise put some 12000 into the message of
        // a failure.
        SCOPED_TRACE(map.substr(0, 40));
        TestGame game;
        game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
        game.WriteScene("Broken", R"({"level": {"map": [)" + map + "]}}");
        Engine& engine = game.Start("Good");
        EXPECT_FALSE(engine.scenes().OpenNow("Broken"));
        std::size_t errors = 0;
        for (const auto& line : engine.console().lines()) {
            // The comparison adds 1 for a line that mentions the map and 0 for any other, so
            // unrelated console lines don't disturb the count.
            errors += line.text.find("data/scenes/Broken.json: /level/map") != std::string::npos;
        }
        // Exactly one: 0 would mean that the fault went unnamed, and 40 that it was reported for
        // each row of the wide map.
        EXPECT_EQ(errors, 1u);
    }
}

}  // namespace
}  // namespace wb::test
