/*
 * Runs small scenes through a game loop to check how a clip moves its object, whether the clip
 * comes from a file or from settings given inline. Each test writes its files before Start loads
 * the scene, then steps in ticks of 1/60 s and reads back the transform, the playing state, the
 * recorded events or the console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/ClipAnimation.h"
#include "tests/platform/animation/EventRecorder.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

TEST(ClipAnimation, AGateSlidesUpWhenToldStaysOpenAndSaysSoOnce) {
    TestGame game;
    game.WriteFile("animation/GateOpen.json", R"({"defaultClip": "Open", "clips": {
        "Open": {"length": 1.5, "events": [{"time": 1.5, "operation": "Opened"}],
                 "parts": {".": [{"time": 0, "position": [0, 0, 0]},
                                 {"time": 1.5, "position": [0, 3, 0]}]}}}})");
    // With playOnStart off the gate rests until it is told. The clip's positions add to the
    // object's own place: (2, 0, 5) plus (0, 3, 0) ends at (2, 3, 5).
    game.WriteScene("Main", R"({"objects": [{"name": "Gate", "position": [2, 0, 5],
        "components": {"ClipAnimation": {"clip": "GateOpen", "playOnStart": false},
                       "EventRecorder": {}}}]})");
    game.Start("Main");
    Transform& gate = game.Object("Gate").transform();
    const auto& log = game.Get<EventRecorder>("Gate").log;
    game.Step(10);
    EXPECT_EQ(gate.position(), Vec3(2, 0, 5));

    game.Object("Gate").SendMessage("Play");
    // 45 ticks are 0.75 s, half of the clip, so the gate is halfway up and the event at 1.5 s is
    // still ahead.
    game.Step(45);
    EXPECT_NEAR(gate.position().y, 1.5f, 1e-3f);
    EXPECT_TRUE(game.Get<ClipAnimation>("Gate").isPlaying());
    EXPECT_TRUE(log.empty());
    // Now 1.75 s in all, past the end: the last pose holds, and the 60 ticks after that must not
    // fire the end event again.
    game.Step(60);
    EXPECT_EQ(gate.position(), Vec3(2, 3, 5));
    EXPECT_FALSE(game.Get<ClipAnimation>("Gate").isPlaying());
    game.Step(60);
    EXPECT_EQ(gate.position(), Vec3(2, 3, 5));
    EXPECT_EQ(log, std::vector<std::string>{"Opened"});
}

TEST(ClipAnimation, AnInlineClipMovesAndTurnsItsObjectFromStart) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "Lever", "position": [1, 0, 0],
        "components": {"ClipAnimation": {"length": 1, "offset": [2, 0, 0],
                                         "turn": [0, 90, 0]}}}]})");
    game.Start("Main");
    Transform& lever = game.Object("Lever").transform();
    // Halfway through the 1 s clip, x is 1 + 2 * 0.5 = 2 and the turn is 90 * 0.5 = 45 degrees.
    game.Step(30);
    EXPECT_NEAR(lever.position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(lever.eulerAngles().y, 45.0f, 0.01f);
    game.Step(40);
    EXPECT_NEAR(lever.position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(lever.eulerAngles().y, 90.0f, 0.01f);
}

TEST(ClipAnimation, ABrokenClipIsReportedAndNothingPlays) {
    TestGame game;
    game.WriteFile("animation/Bad.json",
                   R"({"defaultClip": "Shut", "clips": {"Open": {"length": 1}}})");
    game.WriteScene("Main", R"({"objects": [
        {"name": "FromFile", "components": {"ClipAnimation": {"clip": "Bad"}}},
        {"name": "Inline",
         "components": {"ClipAnimation": {"length": 0, "offset": [0, 1, 0]}}}]})");
    game.Start("Main");
    game.Step(10);
    // An explicit Play must leave the failed clip stopped too.
    game.Get<ClipAnimation>("FromFile").Play();
    game.Step(10);
    const Console& console = game.engine().console();
    EXPECT_TRUE(
        console.Contains("data/animation/Bad.json: /defaultClip: no clip \"Shut\" in /clips"));
    EXPECT_TRUE(console.Contains("Inline#ClipAnimation: length: a clip lasts more than 0 seconds"));
    EXPECT_FALSE(game.Get<ClipAnimation>("FromFile").isPlaying());
    EXPECT_EQ(game.Object("Inline").transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace wb::test
