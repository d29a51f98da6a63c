/*
 * Checks a gate that takes a key, together with its trigger, key counter, hint and no-key message,
 * by playing frames in a small scene written as JSON. Start builds the scene with a chosen number
 * of keys and runs one frame. Enter and Leave then move the hero into and out of the trigger, and
 * Keys, Opening and Shown read what came of it. A frame is 1/60 s, so step counts are times: 12
 * frames are 0.2 s and 90 are 1.5 s. Start has to come first in a test, as the other helpers look
 * up objects of its scene.
 */
#include <gtest/gtest.h>

#include "game/inventory/KeyNum.h"
#include "platform/animation/ClipAnimation.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// A gate whose opening clip grinds at 0.1 s, its trigger in front of it, the hint and the
// no-key message, and the key counter. With `disarm` the gate's event switches the
// trigger off, as the levels set it up.
class Gate : public ::testing::Test {
  protected:
    // Clip and scene are written anew on each call, so a test can call this in a loop for its next
    // case. The hero and the grunt begin 20 units off, so neither is in the trigger during the
    // first frame.
    void Start(int keys, bool disarm = false) {
        game.WriteFile("animation/TestGateOpen.json", R"({"defaultClip": "Open", "clips": {
            "Open": {"length": 1, "events": [{"time": 0.1, "operation": "SoundEvent"}],
                     "parts": {".": [{"time": 0, "position": [0, 0, 0]},
                                     {"time": 1, "position": [0, 3, 0]}]}}}})");
        game.WriteScene("Level",
                        R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "position": [20, 0, 0], "components": {
                "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8}}},
            {"name": "Grunt", "tag": "Enemy", "position": [20, 0, 5], "components": {
                "Collider": {"shape": "sphere"}}},
            {"name": "Gate", "position": [0, 0, 2], "components": {
                "ClipAnimation": {"clip": "TestGateOpen", "playOnStart": false},
                "AudioSource": {},
                "TieMenEvent": {"openSound": "sound:GateOpen")" +
                            std::string(disarm ? R"(, "objectToHide": "GateTrigger")" : "") +
                            R"(}}},
            {"name": "GateTrigger", "components": {
                "Collider": {"size": [2, 2, 2], "isTrigger": true},
                "TieMenTrigger": {"gate": "Gate", "noKeyMessage": "UI Root/NoKey",
                                  "gateHint": "UI Root/Hint"}}},
            {"name": "UI Root", "children": [
                {"name": "NoKey", "active": false}, {"name": "Hint"},
                {"name": "Camera", "children": [{"name": "Anchor-TopRight", "children": [
                    {"name": "Panel", "children": [{"name": "Key", "components": {
                        "KeyNum": {"keys": )" +
                            std::to_string(keys) + R"(}}}]}]}]}]}]})");
        game.Start("Level");
        game.Step();
    }
    void Enter() { Move({0, 0, 0}); }
    void Leave() { Move({20, 0, 0}); }
    // The frame after the move lets the trigger notice the new place. It counts towards later
    // times: Enter and then Step(10) make 11 frames.
    void Move(Vec3 to) {
        game.Object("Hero").transform().SetPosition(to);
        game.Step();
    }
    int Keys() { return game.Get<KeyNum>("UI Root/Camera/Anchor-TopRight/Panel/Key").keys; }
    // The clip lasts 1 s, so this can tell that the gate opened only during the 60 frames or so
    // that follow.
    bool Opening() { return game.Get<ClipAnimation>("Gate").isPlaying(); }
    bool Shown(const char* path) { return game.Object(path).activeSelf(); }
    TestGame game;
};

TEST_F(Gate, AKeyOpensItAndTheMessageComesWhenNoKeyIsLeft) {
    struct Case {
        int keys;
        bool opens;
        int keysAfter;
        bool message;
    };
    // The message depends on the keys left, not on whether the gate opened: one key opens it,
    // leaves 0 and still brings the message, while two keys leave 1 and bring none.
    for (const Case& c :
         {Case{0, false, 0, true}, Case{1, true, 0, true}, Case{2, true, 1, false}}) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        Enter();
        EXPECT_EQ(Opening(), c.opens);
        EXPECT_EQ(Keys(), c.keysAfter);
        EXPECT_FALSE(Shown("UI Root/Hint"));
        game.Step(10);
        EXPECT_FALSE(Shown("UI Root/NoKey"));  // not before 0.2 s
        // The entering frame and the ten above make 11, about 0.18 s; these bring it to 14, about
        // 0.23 s.
        game.Step(3);
        EXPECT_EQ(Shown("UI Root/NoKey"), c.message);
    }
}

TEST_F(Gate, LeavingHidesTheMessageAndShowsTheHintFor1Point5Seconds) {
    Start(0);
    Enter();
    game.Step(20);
    Leave();
    EXPECT_FALSE(Shown("UI Root/NoKey"));
    EXPECT_TRUE(Shown("UI Root/Hint"));
    // With the leaving frame this is 86 frames, about 1.43 s; the 8 below make 94, about 1.57 s,
    // so the two checks stand on either side of 1.5 s.
    game.Step(85);
    EXPECT_TRUE(Shown("UI Root/Hint"));
    game.Step(8);
    EXPECT_FALSE(Shown("UI Root/Hint"));
}

TEST_F(Gate, LeavingBeforeTheMessageLeavesItShownUntilTheNextLeaving) {
    Start(0);
    Enter();
    game.Step(3);
    Leave();  // hides it first; the routine shows it after
    // Entering, three frames and leaving make 5; these bring it to 20, past the 12 at which the
    // message comes.
    game.Step(15);
    EXPECT_TRUE(Shown("UI Root/NoKey"));
    game.Step(200);
    EXPECT_TRUE(Shown("UI Root/NoKey"));
    Enter();
    Leave();
    EXPECT_FALSE(Shown("UI Root/NoKey"));
}

TEST_F(Gate, TheFirstLeavingsTimerCutsTheSecondHintShort) {
    Start(0);
    Enter();
    Leave();
    game.Step(40);
    Enter();
    Leave();  // 0.7 s after the first leaving
    EXPECT_TRUE(Shown("UI Root/Hint"));
    game.Step(50);  // 1.5 s after the first leaving
    EXPECT_FALSE(Shown("UI Root/Hint"));
}

TEST_F(Gate, OnlyTheHeroCounts) {
    Start(1);
    game.Object("Grunt").transform().SetPosition({0, 0, 0});
    // Longer than the message's delay but shorter than the clip, so a gate opened by the grunt
    // would still be playing.
    game.Step(20);
    EXPECT_EQ(Keys(), 1);
    EXPECT_FALSE(Opening());
    EXPECT_TRUE(Shown("UI Root/Hint"));
}

TEST_F(Gate, AnOpenGateSetUpToDisarmItsTriggerTakesNoSecondKey) {
    // The first entry takes one of the two keys. With disarm set, the clip's event at 0.1 s, about
    // frame 6, switches the trigger off, so the second entry meets nothing and one key stays.
    for (bool disarm : {false, true}) {
        SCOPED_TRACE(disarm);
        Start(2, disarm);
        Enter();
        game.Step(10);  // past the grinding frame
        EXPECT_EQ(game.Object("GateTrigger").activeSelf(), !disarm);
        Leave();
        Enter();
        EXPECT_EQ(Keys(), disarm ? 1 : 0);  // without it, every entry uses a key
    }
}

}  // namespace
}  // namespace wb::test
