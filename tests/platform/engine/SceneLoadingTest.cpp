/*
 * Writes small JSON scenes and templates into a TestGame, starts the engine on one of them and
 * checks what was built, what the console says and which scene is current. Tests of bad input
 * first open a scene named Good, so that its Survivor object can prove a failed load left the
 * running game alone. OpenNow answers at once, the changes asked for with Open and Reload are
 * checked after a Step, and a background load is followed through its handle over many steps. Two
 * parameterized suites run tables of faulty files through the same checks.
 */
#include <gtest/gtest.h>
#include <thread>

#include "platform/SlicedWork.h"
#include "tests/platform/engine/Probe.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

TEST(SceneLoading, FieldsOfEveryKindAreSetFromData) {
    TestGame game;
    game.WriteTemplate("Coin", R"({"name": "Coin"})");
    game.WriteScene("Main", R"({"objects": [
        {"name": "Thing", "tag": "Enemy", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": {"Probe": {"label": "x", "count": -7, "layers": ["Enemy", "Boss"], "speed": 2.5, "flag": true,
             "offset": [0.5, 0, -1], "color": "#FF8000", "target": "Other/Child",
             "partner": "Other#Probe", "targets": ["Other", null], "spawn": "template:Coin"}}},
        {"name": "Other", "components": {"Probe": {}}, "children": [{"name": "Child"}]}]})");
    game.Start("Main");
    GameObject& thing = game.Object("Thing");
    const Probe& probe = game.Get<Probe>("Thing");
    EXPECT_EQ(thing.tag(), "Enemy");
    EXPECT_EQ(thing.layer(), *game.engine().assets().LayerIndex("Enemy"));
    // Rotations in scene data are in degrees: a turn of 90 about y brings forward onto +x. Read as
    // radians, 90 would give a sine of about 0.89 and miss the tolerance.
    EXPECT_NEAR(thing.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(probe.count, -7);
    const AssetCatalog& assets = game.engine().assets();
    // A mask holds one bit per layer, at the layer's index. The indices come from the catalog, so
    // the test does not depend on the order in which layers are defined.
    EXPECT_EQ(probe.layers.bits,
              (1u << *assets.LayerIndex("Enemy")) | (1u << *assets.LayerIndex("Boss")));
    EXPECT_FLOAT_EQ(probe.speed, 2.5f);
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.offset, Vec3(0.5f, 0.0f, -1.0f));
    // The y component is green: hex 80 is 128, and 128 / 255 is about 0.502. The tolerance allows
    // for float rounding.
    EXPECT_NEAR(probe.color.y, 128.0f / 255.0f, 1e-6f);
    // Thing stands before Other in the file, so this reference and the next point forward. They
    // can be bound only once the objects they name exist.
    EXPECT_EQ(probe.target.get(), &game.Object("Other/Child"));
    EXPECT_EQ(probe.partner.get(), &game.Get<Probe>("Other"));
    ASSERT_EQ(probe.targets.size(), 2u);
    EXPECT_EQ(probe.targets[0].get(), &game.Object("Other"));
    // A null entry becomes an empty reference that keeps its slot, so later entries do not move
    // up.
    EXPECT_FALSE(probe.targets[1]);
    EXPECT_EQ(probe.spawn.name, "Coin");
}

// Overrides merge field by field: the first instance changes count from 3 to 9 and keeps the
// template's label. It gives no name, so it takes the template's own, EnemyGrunt, while the second
// is renamed Boss.
TEST(SceneLoading, ATemplateInstanceTakesOverrides) {
    TestGame game;
    game.WriteTemplate("Grunt", R"({"name": "EnemyGrunt", "tag": "Enemy",
        "components": {"Probe": {"label": "grunt", "count": 3, "target": "./Eye"}},
        "children": [{"name": "Eye"}]})");
    game.WriteScene("Main", R"({"objects": [
        {"template": "Grunt", "position": [4, 0, 0], "components": {"Probe": {"count": 9}}},
        {"name": "Boss", "template": "Grunt"}]})");
    game.Start("Main");
    const Probe& grunt = game.Get<Probe>("EnemyGrunt");
    EXPECT_EQ(grunt.count, 9);
    EXPECT_EQ(grunt.label, "grunt");
    // A path starting with "./" is resolved inside its own instance, so two copies of one template
    // each find their own Eye, even when the root was renamed.
    EXPECT_EQ(grunt.target.get(), &game.Object("EnemyGrunt/Eye"));
    EXPECT_EQ(game.Get<Probe>("Boss").target.get(), &game.Object("Boss/Eye"));
}

// A level places a shared panel and wires one of its buttons to the level's own hero.
TEST(SceneLoading, AnInstanceSetsValuesOnTheTemplatesChildrenByNameAndAddsOthers) {
    TestGame game;
    game.WriteTemplate("Panel", R"({"name": "Panel", "children": [
        {"name": "Row", "children": [{"name": "Buy",
            "components": {"Probe": {"label": "buy", "count": 1, "target": "./Row"}}}]}]})");
    game.WriteScene("Main", R"({"objects": [{"name": "Hero", "components": {"Probe": {}}},
        {"template": "Panel", "children": [
            {"name": "Row", "children": [{"name": "Buy",
                "components": {"Probe": {"count": 2, "partner": "Hero#Probe"}}}]},
            {"name": "Extra"}]},
        {"name": "Plain", "template": "Panel"}]})");
    game.Start("Main");
    const Probe& buy = game.Get<Probe>("Panel/Row/Buy");
    EXPECT_EQ(buy.count, 2);
    EXPECT_EQ(buy.label, "buy");
    // "./" starts at the root of the template instance, not at the object that holds the
    // component: Buy sits at Panel/Row/Buy, yet "./Row" finds Panel/Row.
    EXPECT_EQ(buy.target.get(), &game.Object("Panel/Row"));
    // The scene may wire a template's child to an object outside it, because this value is written
    // in the scene. The same kind of path inside a template file is rejected, as the "template
    // reaching out" case shows.
    EXPECT_EQ(buy.partner.get(), game.Object("Hero").GetComponent<Probe>());
    EXPECT_EQ(game.Object("Panel").transform().children().size(), 2u);  // one Row, and Extra
    // The second instance still has the template's count of 1: the override of 2 belongs to one
    // instance and must not change the shared template.
    EXPECT_EQ(game.Object("Plain/Row/Buy").GetComponent<Probe>()->count, 1);
}

// One faulty scene and the message it must cause. The text in what also becomes part of the test's
// name, so it must be unique in the table.
struct BrokenFile {
    const char* what;
    // A std::string rather than a const char*, because two cases contain a NUL byte. Together with
    // the s suffix on those literals it keeps the bytes after the NUL, which a C string would cut
    // off.
    std::string scene;
    const char* expected;  // the whole message must contain this
};

using namespace std::string_literals;

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BrokenFile.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.what;
}

class BrokenScene : public ::testing::TestWithParam<BrokenFile> {};

// Joins copies of an entry into the inside of a JSON list. The comma goes before every copy but
// the first, since JSON allows no trailing one: "a" three times gives "a, a, a", and zero times
// gives an empty string.
std::string Repeated(const std::string& entry, int times) {
    std::string list;
    for (int i = 0; i < times; ++i) list += (i ? ", " : "") + entry;
    return list;
}

// GoogleTest accepts only letters, digits and underscores in these names. Only spaces are replaced
// here, so a case called "no list" becomes no_list, but a hyphen or a dot in what would be
// refused.
std::string NameOfCase(const ::testing::TestParamInfo<BrokenFile>& testCase) {
    std::string name = testCase.param.what;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

// The templates are written for every case, though few cases use them, so that a table row needs
// no more than a scene. They are files on the side: a fault in one matters only to a scene that
// refers to it.
TEST_P(BrokenScene, IsRejectedWithFileAndJsonPathAndNothingIsBuilt) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
    game.WriteScene("Broken", GetParam().scene);
    game.WriteTemplate("SelfLoop", R"({"name": "Loop", "children": [{"template": "SelfLoop"}]})");
    game.WriteTemplate("Listed", R"([{"name": "A"}])");
    game.WriteTemplate("Outsider",
                       R"({"name": "Out", "components": {"Probe": {"target": "Hero"}}})");
    // Each link of the chain holds ten of the one before: tiny files, a million objects.
    game.WriteTemplate("Chain1",
                       R"({"name": "C", "children": [)" + Repeated(R"({"name": "L"})", 10) + "]}");
    // Sizes grow as 1 + 10 times the link before: 11, 111, 1,111 and so on to 111,111 for Chain5
    // and 1,111,111 for Chain6. With a limit of 200,000, the first Chain5 inside Chain6 fits and
    // the second does not, which is why the expected path ends in /children/1.
    for (int link = 2; link <= 6; ++link) {
        game.WriteTemplate(
            "Chain" + std::to_string(link),
            R"({"name": "C", "children": [)" +
                Repeated(R"({"template": "Chain)" + std::to_string(link - 1) + R"("})", 10) + "]}");
    }
    Engine& engine = game.Start("Good");
    EXPECT_FALSE(engine.scenes().OpenNow("Broken"));
    EXPECT_TRUE(engine.console().Contains(GetParam().expected))
        << engine.console().lines().back().text;
    EXPECT_EQ(engine.scenes().currentName(), "Good");
    // Finding Survivor shows that the old scene was not taken down before the new file turned out
    // to be bad.
    EXPECT_NE(engine.Find("Survivor"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenScene,
    ::testing::Values(
        BrokenFile{"syntax", R"({"objects": [)", "data/scenes/Broken.json: not valid JSON"},
        BrokenFile{"no list", R"({"things": []})",
                   "data/scenes/Broken.json: /objects: expected a list"},
        BrokenFile{
            "unknown component", R"({"objects": [{"name": "A", "components": {"Nope": {}}}]})",
            "data/scenes/Broken.json: /objects/0/components/Nope: unknown component \"Nope\""},
        BrokenFile{"unknown field",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"sped": 1}}}]})",
                   "/objects/0/components/Probe/sped: \"Probe\" has no field \"sped\""},
        BrokenFile{"wrong type",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"count": 1.5}}}]})",
                   "/objects/0/components/Probe/count: expected a whole number, found 1.5"},
        BrokenFile{
            "dangling path",
            R"({"objects": [{"name": "A"}, {"name": "B", "components": {"Probe": {"targets": ["A", "Waypoint7"]}}}]})",
            "data/scenes/Broken.json: /objects/1/components/Probe/targets/1: no object "
            "\"Waypoint7\""},
        BrokenFile{
            "wrong component",
            R"({"objects": [{"name": "A"}, {"name": "B", "components": {"Probe": {"partner": "A"}}}]})",
            "/objects/1/components/Probe/partner: object \"A\" has no Probe"},
        BrokenFile{"missing template", R"({"objects": [{"template": "Ghost"}]})",
                   "no template named \"Ghost\""},
        BrokenFile{"template loop", R"({"objects": [{"template": "SelfLoop"}]})",
                   "data/templates/SelfLoop.json: template \"SelfLoop\" contains itself"},
        BrokenFile{"template reaching out", R"({"objects": [{"template": "Outsider"}]})",
                   "data/templates/Outsider.json: /components/Probe/target: a template refers only "
                   "to its own objects"},
        BrokenFile{"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
                   "/objects/0/layer: no layer \"Lava\""},
        BrokenFile{
            "unknown layer in mask",
            R"({"objects": [{"name": "A", "components": {"Probe": {"layers": ["Enemy", "Lava"]}}}]})",
            "/objects/0/components/Probe/layers/1: no layer \"Lava\""},
        BrokenFile{"zero divisor",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"speed": 0}}}]})",
                   "/objects/0/components/Probe/speed: must be above 0, found 0"},
        BrokenFile{"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                   "/objects/0/position: expected three numbers"},
        BrokenFile{"bad child",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "active": 1}]}]})",
                   "/objects/0/children/0/active: expected true or false"},
        BrokenFile{"missing sound",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"spawn": "sound:x"}}}]})",
                   "/objects/0/components/Probe/spawn: expected \"template:<name>\""},
        BrokenFile{"top level list", R"([{"name": "A"}])",
                   "data/scenes/Broken.json: /: expected an object"},
        BrokenFile{"top level number", "7", "data/scenes/Broken.json: /: expected an object"},
        BrokenFile{"template top level list", R"({"objects": [{"template": "Listed"}]})",
                   "data/templates/Listed.json: /: expected an object"},
        BrokenFile{"number beyond a double",
                   R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})",
                   "data/scenes/Broken.json: /objects/0/position/1: number beyond the range of a "
                   "double"},
        BrokenFile{"number beyond a float",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"speed": 1e39}}}]})",
                   "/objects/0/components/Probe/speed: expected a number within the float range"},
        BrokenFile{"vector beyond a float",
                   R"({"objects": [{"name": "A", "scale": [1, 1, -1e39]}]})",
                   "/objects/0/scale: expected three numbers"},
        BrokenFile{"positive only before narrowing",
                   R"({"objects": [{"name": "A", "components": {"Probe": {"speed": 1e-50}}}]})",
                   "/objects/0/components/Probe/speed: must be above 0"},
        BrokenFile{
            "whole number beyond 64 bits",
            R"({"objects": [{"name": "A", "components": {"Probe": {"count": 18446744073709551615}}}]})",
            "/objects/0/components/Probe/count: expected a 32-bit whole number"},
        BrokenFile{
            "whole number beyond 32 bits",
            R"({"objects": [{"name": "A", "components": {"Probe": {"count": 2147483648}}}]})",
            "/objects/0/components/Probe/count: expected a 32-bit whole number"},
        BrokenFile{
            "duplicate key",
            R"({"objects": [{"name": "A", "components": {"Probe": {"count": 1, "count": 2}}}]})",
            "data/scenes/Broken.json: /objects/0/components/Probe/count: duplicate key"},
        BrokenFile{"duplicate object key", R"({"objects": [{"name": "A", "name": "B"}]})",
                   "/objects/0/name: duplicate key"},
        // The parser takes a NUL byte for the end of the text: what follows is no less
        // part of the file.
        BrokenFile{"text after a NUL byte", "123\0"s, "data/scenes/Broken.json: not valid JSON"},
        BrokenFile{"garbage after a NUL byte",
                   R"({"objects": [{"name": "A"}]})"s + "\n\0 garbage {{{"s,
                   "data/scenes/Broken.json: not valid JSON: a NUL byte at line 2, column 1"},
        BrokenFile{"control character in a key", R"({"objects": [{"name": "A", "x\u0001y": 1}]})",
                   "/objects/0/x\\u0001y: unknown key"},
        BrokenFile{"expansion past the budget", R"({"objects": [{"template": "Chain6"}]})",
                   "data/templates/Chain6.json: /children/1: the file expands to more than 200000 "
                   "objects"}),
    NameOfCase);

// Wraps one Leaf in the given number of parents. Each parent opens an object and a list, and the
// file adds two outer levels and the Leaf itself, so the JSON is 2 * levels + 3 deep.
std::string NestedChildren(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

TEST(SceneLoading, ChildrenNestedTooDeepAreAClearErrorAtAnyDepth) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
    // These depths pick out two separate limits. 60 levels make JSON 123 deep, under the parser's
    // 128, so the limit of 48 on children has to catch it. 10000 levels make 20003 and are stopped
    // by the JSON limit. 30 levels pass both.
    game.WriteScene("Deep", NestedChildren(60));
    game.WriteScene("Deeper", NestedChildren(10000));
    game.WriteScene("Fine", NestedChildren(30));
    Engine& engine = game.Start("Good");
    EXPECT_FALSE(engine.scenes().OpenNow("Deep"));
    EXPECT_TRUE(engine.console().Contains("data/scenes/Deep.json: /objects/0/children/0/"));
    EXPECT_TRUE(engine.console().Contains("children nested deeper than 48 levels"));
    EXPECT_FALSE(engine.scenes().OpenNow("Deeper"));
    EXPECT_TRUE(engine.console().Contains("nested deeper than 128 levels"));
    EXPECT_EQ(engine.scenes().currentName(), "Good");
    EXPECT_TRUE(engine.scenes().OpenNow("Fine"));
}

TEST(SceneManager, AnUnknownSceneIsAClearErrorAndTheFallbackOpens) {
    TestGame game;
    game.WriteScene("Menu", R"({"objects": [{"name": "PlayButton"}]})");
    game.WriteScene("Level", R"({"objects": [{"name": "Hero"}]})");
    Engine& engine = game.Start("Level");
    engine.scenes().SetFallbackScene("Menu");
    // The name is looked up as a scene name, and one that looks like a path is reported like any
    // other unknown name. Unlike a broken file in the tests above, which leaves the current scene
    // open, the request here ends in the fallback scene.
    engine.scenes().Open("../../etc/passwd");
    game.Step();
    EXPECT_TRUE(engine.console().Contains("no scene named \"../../etc/passwd\""));
    EXPECT_EQ(engine.scenes().currentName(), "Menu");
}

TEST(SceneManager, ABackgroundLoadReportsRisingProgressAndTheSceneAppearsWhole) {
    TestGame game;
    std::string objects;
    for (int i = 0; i < 200; ++i) {
        objects += std::string(i ? "," : "") + R"({"name": "Crate)" + std::to_string(i) +
                   R"(", "components": {"Probe": {"label": "crate"}}})";
    }
    game.WriteScene("Loading", R"({"objects": [{"name": "Bar"}]})");
    game.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    Engine& engine = game.Start("Loading");
    auto load = engine.scenes().OpenInBackground("Big");
    float last = load->progress();
    int frames = 0;
    // Parsing runs on its own thread: give it real time between frames.
    while (!load->isDone() && frames < 2000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.Step();
        ++frames;
        // Progress may stand still from one frame to the next, but it must never fall.
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        // Until the load is done the old scene stays current, so no frame may show a half-built
        // Big.
        if (!load->isDone()) {
            EXPECT_EQ(engine.scenes().currentName(), "Loading");
        }
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().currentName(), "Big");
    // Exactly the 200 crates: a leftover Bar would make it 201.
    EXPECT_EQ(engine.scene().objectCount(), 200u);
    EXPECT_EQ(engine.Find("Bar"), nullptr);
}

TEST(SceneManager, WithoutThreadsABackgroundLoadAdvancesOnlyInSlicesBetweenFrames) {
    // Declared before the game, so it is destroyed after it: the engine is given a pointer to this
    // queue.
    SlicedWork slices;
    TestGame game;
    std::string objects;
    for (int i = 0; i < 50; ++i) {
        objects += std::string(i ? "," : "") + R"({"name": "Crate)" + std::to_string(i) + R"("})";
    }
    game.WriteScene("Loading", R"({"objects": [{"name": "Bar"}]})");
    game.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    Engine& engine = game.Start("Loading", &slices);
    auto load = engine.scenes().OpenInBackground("Big");
    game.Step(5);
    EXPECT_FALSE(load->isDone());  // frames alone do not load it
    EXPECT_EQ(load->progress(), 0.0f);

    int slicesRun = 0;
    float last = 0.0f;
    while (!load->isDone() && slicesRun < 100) {
        // The clock stands still and the budget is zero, so the machine's speed has no say in how
        // much work a slice does.
        slices.RunSlice(0.0, [] { return 0.0; });  // one step a slice
        game.Step();
        ++slicesRun;
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_GT(slicesRun, 1);  // reading the file, then each preparation, each its own step
    EXPECT_EQ(engine.scenes().currentName(), "Big");
    EXPECT_EQ(engine.scene().objectCount(), 50u);
}

// Every way a scene opens meets a wrong-shaped file with the same clear error, and the
// game goes on where it was.
enum class OpenWay { AtStart, DuringPlay, InTheBackground };

// Plain pointers are enough here, as these texts hold no NUL byte, but whatever text points to
// must live as long as the tests do.
struct WrongShape {
    const char* what;
    const char* text;
    const char* expected;
};

class WrongShapedScene : public ::testing::TestWithParam<std::tuple<OpenWay, WrongShape>> {};

TEST_P(WrongShapedScene, IsAnErrorWithItsPathAndABackgroundLoadEndsAsFailed) {
    const auto& [way, shape] = GetParam();
    TestGame game;
    game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
    game.WriteScene("Broken", shape.text);
    Engine& engine = game.Start("Good");
    // The three ways report failure differently: OpenNow returns false, Open gives the test
    // nothing to check but the console and the scene, and a background load ends with both isDone
    // and failed set. The checks after the switch are the same for all.
    switch (way) {
        case OpenWay::AtStart:
            EXPECT_FALSE(engine.scenes().OpenNow("Broken"));
            break;
        case OpenWay::DuringPlay:
            engine.scenes().Open("Broken");
            game.Step();
            break;
        case OpenWay::InTheBackground: {
            auto load = engine.scenes().OpenInBackground("Broken");
            for (int frames = 0; !load->isDone() && frames < 2000; ++frames) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                game.Step();
            }
            EXPECT_TRUE(load->isDone());
            EXPECT_TRUE(load->failed());
            break;
        }
    }
    EXPECT_TRUE(
        engine.console().Contains(std::string("data/scenes/Broken.json: ") + shape.expected))
        << engine.console().lines().back().text;
    EXPECT_EQ(engine.scenes().currentName(), "Good");
    EXPECT_NE(engine.Find("Survivor"), nullptr);
}

// A small file placing a crate of a hundred parts on each of 2,304 cells.
const std::string& FloorOfCrates() {
    // Built once and kept for the life of the program, because WrongShape stores only the c_str()
    // pointer. Returning a temporary string would leave that pointer dangling.
    static const std::string scene = [] {
        // The raw literal around each row is a single double quote. Every row is 50 characters
        // wide: a full wall at top and bottom, and between them 48 rows of a wall, 48 crates and a
        // wall.
        std::string map = R"(")" + std::string(50, '#') + R"(")";
        for (int row = 0; row < 48; ++row) map += R"(, "#)" + std::string(48, 'c') + R"(#")";
        map += R"(, ")" + std::string(50, '#') + R"(")";
        std::string parts;
        // A crate is 1 object plus 100 parts. 48 * 48 cells times 101 make 232,704 objects, past
        // the limit of 200,000, from a file of only a few kilobytes.
        for (int part = 0; part < 100; ++part)
            parts += (part ? ", " : "") + std::string(R"({"name": "P"})");
        return R"({"level": {"map": [)" + map +
               R"(], "legend": {"c": {"place": {"name": "Crate", "children": [)" + parts + "]}}}}}";
    }();
    return scene;
}

std::string NameOfWayAndShape(
    const ::testing::TestParamInfo<std::tuple<OpenWay, WrongShape>>& testCase) {
    // Indexed by the enum's value, so the order must match OpenWay. DuringPlay is 1, which with
    // the shape "huge" gives DuringPlay_huge. Nothing is replaced here, so what must already be a
    // valid test name.
    static const char* kWays[] = {"AtStart", "DuringPlay", "InTheBackground"};
    return std::string(kWays[static_cast<int>(std::get<0>(testCase.param))]) + "_" +
           std::get<1>(testCase.param).what;
}

// Combine pairs the three ways with the four shapes, making twelve tests.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, WrongShapedScene,
    ::testing::Combine(
        ::testing::Values(OpenWay::AtStart, OpenWay::DuringPlay, OpenWay::InTheBackground),
        ::testing::Values(WrongShape{"list", "[1, 2]", "/: expected an object"},
                          WrongShape{"number", "3.5", "/: expected an object"},
                          WrongShape{"huge", R"({"objects": [], "x": -1e400})",
                                     "/x: number beyond the range of a double"},
                          WrongShape{"expanding", FloorOfCrates().c_str(),
                                     "/level/legend/c/place: the file expands to more than "
                                     "200000 objects"})),
    NameOfWayAndShape);

TEST(SceneManager, ABackgroundLoadReplacedByAnotherChangeEndsAsFailed) {
    TestGame game;
    game.WriteScene("Good", R"({"objects": [{"name": "Survivor"}]})");
    game.WriteScene("Other", R"({"objects": [{"name": "Elsewhere"}]})");
    Engine& engine = game.Start("Good");
    auto load = engine.scenes().OpenInBackground("Other");
    engine.scenes().Open("Good");
    game.Step();
    // Done means ended, not succeeded: a waiting caller has to look at failed() as well to tell
    // the two apart.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(engine.Find("Elsewhere"), nullptr);
}

TEST(SceneManager, ReloadBuildsTheSceneAfresh) {
    TestGame game;
    game.WriteScene("Level",
                    R"({"objects": [{"name": "Hero", "components": {"Probe": {"count": 1}}}]})");
    Engine& engine = game.Start("Level");
    game.Get<Probe>("Hero").count = 50;
    engine.scenes().Reload();
    game.Step();
    // Looked up again after the step, because the Probe changed above belonged to the scene that
    // was replaced. The count of 1 comes from the file, not from the 50 set in play.
    EXPECT_EQ(game.Get<Probe>("Hero").count, 1);
}

TEST(SceneManager, ABackgroundLoadOvertakenByAnotherChangeEndsAndNeverArrives) {
    TestGame game;
    std::string objects;
    for (int i = 0; i < 200; ++i) objects += std::string(i ? "," : "") + R"({"name": "Crate"})";
    game.WriteScene("Loading", R"({"objects": [{"name": "Bar"}]})");
    game.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    game.WriteScene("Menu", R"({"objects": [{"name": "PlayButton"}]})");
    // Two ways to overtake a load: another background load, which opens Menu, and an Open of a
    // scene that does not exist. Even the second one ends the first load, although it can never
    // open anything itself. Each pass starts the game anew.
    for (const char* overtaking : {"Loading again", "nowhere"}) {
        SCOPED_TRACE(overtaking);
        Engine& engine = game.Start("Loading");
        auto load = engine.scenes().OpenInBackground("Big");
        // Copied into a std::string so that == compares the text and not the pointers.
        const std::string other = overtaking;
        if (other == "Loading again") engine.scenes().OpenInBackground("Menu");
        if (other == "nowhere") engine.scenes().Open("Nowhere");
        // Whoever waits on the overtaken load (a loading screen) is let go at once.
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(load->failed());
        // Up to 200 frames of 2 ms give a late result at least 0.4 seconds to turn up. The loop
        // stops early if Big does appear, and the check below then fails.
        for (int frame = 0; frame < 200 && engine.scenes().currentName() != "Big"; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            game.Step();
        }
        EXPECT_NE(engine.scenes().currentName(), "Big");
    }
}

TEST(SceneManager, AnObjectKeptTwiceOrWithItsParentArrivesOnceInItsPlace) {
    TestGame game;
    game.WriteScene("Level",
                    R"({"objects": [{"name": "UI Root", "children": [{"name": "HUD"}]}]})");
    game.WriteScene("Arena", R"({"objects": [{"name": "Floor"}]})");
    Engine& engine = game.Start("Level");
    // The child is kept before its parent, and the parent twice. Handled one by one, HUD could be
    // cut loose from UI Root, or UI Root moved over twice.
    engine.scenes().KeepAlive(game.Object("UI Root/HUD"));
    engine.scenes().KeepAlive(game.Object("UI Root"));
    engine.scenes().KeepAlive(game.Object("UI Root"));
    engine.scenes().Open("Arena");
    game.Step();
    ASSERT_EQ(engine.scenes().currentName(), "Arena");
    // The two roots are Floor and UI Root. HUD as a root of its own, or a second UI Root, would
    // make it three.
    EXPECT_EQ(engine.scene().roots().size(), 2u);
    EXPECT_NE(engine.Find("UI Root/HUD"), nullptr);
}

}  // namespace
}  // namespace wb::test
