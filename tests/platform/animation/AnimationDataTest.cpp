/*
 * Feeds controller files to the AnimationLibrary and checks what comes back: no data and a precise
 * message for a bad one, a single shared object for a good one. The text helpers build a valid
 * controller around clips and transitions given as raw JSON, so that a case can spoil one of them
 * and keep the rest. Files are written first; then Start brings the engine up on an empty scene
 * and returns its library, which the tests ask for controllers by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A small valid controller; each case breaks one part of it.
std::string Controller(const std::string& clips, const std::string& transitions,
                       const std::string& extra = "") {
    // Both states play the one clip, Idle, so a case can replace the clips without touching the
    // states. Speed defaults to a number and Dead to false, which makes them a float and a bool
    // for the condition cases. The extra text goes in after the layer has closed, so it has to
    // begin with its own comma.
    return R"({"parameters": {"Speed": 0, "Dead": false}, "clips": )" + clips +
           R"(, "layer": {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"},
           {"name": "Run", "clip": "Idle"}], "transitions": )" +
           transitions + "}" + extra + "}";
}

const std::string kClips = R"({"Idle": {"length": 1, "loop": true}})";
const std::string kTransitions =
    R"([{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 1}]}])";

std::string ClipWith(const std::string& body) {
    return R"({"Idle": {"length": 1, )" + body + "}}";
}

std::string TransitionWith(const std::string& body) {
    return R"([{"from": "Idle", "to": "Run", )" + body + "}]";
}

// The name serves as both file name and controller name, so it has to be unique in the table and
// free of slashes.
struct BrokenCase {
    const char* name;
    std::string text;
    std::string error;  // after "data/animation/<name>.json: "
};

// Rows that break something Controller fixes, such as the default state or the parameters, spell
// out the whole file. Indices in the expected paths count from 0: of two states named Idle the
// second is at fault, and it is reported as /layer/states/1/name.
std::vector<BrokenCase> BrokenCases() {
    // The two oversized lengths fail at different points: 1e400 is too large even for a double,
    // while 1e300 fits a double but is over a float's limit of about 3.4e38.
    return {
        {"NotJson", "{\"clips\": ", "not valid JSON"},
        {"UnknownKey", Controller(kClips, kTransitions, R"(, "speed": 1)"), "/speed: unknown key"},
        {"ZeroLength", R"({"clips": {"Idle": {"length": 0}}, "layer": {"defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Idle"}]}})",
         "/clips/Idle/length: a clip lasts more than 0 seconds"},
        {"EventPastTheEnd",
         Controller(ClipWith(R"("events": [{"time": 2, "operation": "Hit"}])"), kTransitions),
         "/clips/Idle/events/0/time: expected a time from 0 to the clip's length"},
        {"EventWithoutOperation",
         Controller(ClipWith(R"("events": [{"time": 0.5}])"), kTransitions),
         "/clips/Idle/events/0: missing \"operation\""},
        {"KeysOutOfOrder",
         Controller(ClipWith(R"("parts": {"Arm": [{"time": 0.5, "position": [0, 0, 0]},
                                                  {"time": 0.2, "position": [0, 1, 0]}]})"),
                    kTransitions),
         "/clips/Idle/parts/Arm/1/time: keys go in time order"},
        {"KeysWithOtherChannels",
         Controller(ClipWith(R"("parts": {"Arm": [{"time": 0, "position": [0, 0, 0]},
                                                  {"time": 1, "rotation": [0, 1, 0]}]})"),
                    kTransitions),
         "/clips/Idle/parts/Arm/1: every key of a part gives the same"},
        {"BadVector",
         Controller(ClipWith(R"("parts": {"Arm": [{"time": 0, "rotation": [0, 1]}]})"),
                    kTransitions),
         "/clips/Idle/parts/Arm/0/rotation: expected three numbers"},
        {"UnknownDefaultState",
         R"({"clips": {"Idle": {"length": 1}}, "layer": {"defaultState": "Run",
            "states": [{"name": "Idle", "clip": "Idle"}]}})",
         "/layer/defaultState: no state \"Run\""},
        {"DuplicateState", R"({"clips": {"Idle": {"length": 1}}, "layer": {"defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Idle", "clip": "Idle"}]}})",
         "/layer/states/1/name: a state named \"Idle\" is already in the layer"},
        {"TransitionToNowhere",
         Controller(kClips, R"([{"from": "Any State", "to": "Fly", "exitTime": 1}])"),
         "/layer/transitions/0/to: no state \"Fly\""},
        {"UnknownParameter",
         Controller(kClips,
                    TransitionWith(R"("conditions": [{"parameter": "Sped", "greater": 1}])")),
         "/layer/transitions/0/conditions/0/parameter: no parameter \"Sped\""},
        {"EqualsOnAFloat",
         Controller(kClips,
                    TransitionWith(R"("conditions": [{"parameter": "Speed", "equals": true}])")),
         "/layer/transitions/0/conditions/0/equals: \"Speed\" is a float"},
        {"GreaterOnABool",
         Controller(kClips,
                    TransitionWith(R"("conditions": [{"parameter": "Dead", "greater": 0}])")),
         "/layer/transitions/0/conditions/0/greater: \"Dead\" is a bool"},
        {"TwoTests",
         Controller(
             kClips,
             TransitionWith(R"("conditions": [{"parameter": "Speed", "greater": 0, "less": 2}])")),
         "/layer/transitions/0/conditions/0: a condition has one test"},
        {"ExitTimeAboveOne", Controller(kClips, TransitionWith(R"("exitTime": 1.5)")),
         "/layer/transitions/0/exitTime: an exit time is a share of the clip from 0 to 1"},
        {"TransitionThatAlwaysFires", Controller(kClips, TransitionWith(R"("conditions": [])")),
         "/layer/transitions/0: a transition needs \"conditions\" or an \"exitTime\""},
        {"TextParameter",
         R"({"parameters": {"Mood": "happy"}, "clips": {"Idle": {"length": 1}},
            "layer": {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}})",
         "/parameters/Mood: expected a default of true, false or a number"},
        {"NoLayer", R"({"clips": {"Idle": {"length": 1}}})", "/: missing \"layer\""},
        {"TopLevelList", R"([{"clips": {}}])", "/: expected an object"},
        {"TopLevelNumber", "12", "/: expected an object"},
        {"BeyondADouble", R"({"clips": {"Idle": {"length": 1e400}}})",
         "/clips/Idle/length: number beyond the range of a double"},
        {"BeyondAFloat", R"({"clips": {"Idle": {"length": 1e300}}, "layer": {"defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Idle"}]}})",
         "/clips/Idle/length: number beyond the float range"},
        {"DuplicateKey", R"({"clips": {"Idle": {"length": 1}, "Idle": {"length": 2}}})",
         "/clips/Idle: duplicate key"},
    };
}

class AnimationData : public ::testing::Test {
  protected:
    // The library belongs to the engine inside the fixture's game, so the reference is good for as
    // long as that engine runs.
    AnimationLibrary& Start() {
        game.WriteScene("Main", R"({"objects": []})");
        game.Start("Main");
        return game.engine().system<AnimationSystem>().library();
    }

    TestGame game;
};

TEST_F(AnimationData, ABrokenControllerNamesTheFileThePathAndTheMistake) {
    const std::vector<BrokenCase> cases = BrokenCases();
    for (const BrokenCase& c : cases)
        game.WriteFile(std::string("animation/") + c.name + ".json", c.text);
    AnimationLibrary& library = Start();
    for (const BrokenCase& c : cases) {
        const auto& loaded = library.Controller(c.name);
        const std::string expected = std::string("data/animation/") + c.name + ".json: " + c.error;
        EXPECT_EQ(loaded.data, nullptr) << c.name;
        // The message has to begin with the expected text but may go on after it. One match is
        // enough, because some files are wrong in more than one way: DuplicateKey, for one, has no
        // layer either.
        EXPECT_TRUE(std::any_of(loaded.errors.begin(), loaded.errors.end(),
                                [&](const std::string& e) { return e.find(expected) == 0; }))
            << c.name << ": expected \"" << expected << "\", got:\n"
            << ::testing::PrintToString(loaded.errors);
    }
}

TEST_F(AnimationData, AValidControllerLoadsOnceAndIsShared) {
    game.WriteFile("animation/Good.json", Controller(kClips, kTransitions));
    AnimationLibrary& library = Start();
    const auto& first = library.Controller("Good");
    ASSERT_NE(first.data, nullptr) << ::testing::PrintToString(first.errors);
    EXPECT_TRUE(first.errors.empty());
    // Comparing the data pointers proves that both calls got the same object and not two equal
    // ones. The first result is still read after the second lookup, so its reference has to stay
    // valid.
    EXPECT_EQ(library.Controller("Good").data, first.data);
    EXPECT_EQ(first.data->states[0].transitions.size(), 1u);
}

// Outside.json is written one folder above the controllers, where ../Outside would lead, so the
// refusal has to come from the name and not from a file that isn't there.
TEST_F(AnimationData, NamesThatAreNotPlainAreNeverOpened) {
    game.WriteFile("Outside.json", Controller(kClips, kTransitions));
    AnimationLibrary& library = Start();
    for (const char* name : {"../Outside", "", "a/b"}) {
        const auto& loaded = library.Controller(name);
        EXPECT_EQ(loaded.data, nullptr) << name;
        ASSERT_EQ(loaded.errors.size(), 1u) << name;
        EXPECT_NE(loaded.errors[0].find("is not a plain name"), std::string::npos);
    }
}

}  // namespace
}  // namespace wb::test
