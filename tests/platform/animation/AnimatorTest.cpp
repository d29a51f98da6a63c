/*
 * Plays one hero's controller frame by frame and checks the Animator's state, clip time, events,
 * root motion and posed parts. A frame advances the clip, sends the events it passes and then
 * tries the transitions, so a new state is entered at time 0 and moves on from the next frame;
 * several frame counts here are one higher for that reason. A frame lasts 1/60 second, multiplied
 * by the time scale. Tests set parameters, call Step and then read the Animator, the transforms,
 * the EventRecorder's log or the console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "tests/platform/animation/EventRecorder.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// Attack lasts half a second, 30 frames, and sends the same operation twice with different bools.
// Its Tail part has no object on the hero, so playing it brings a warning. Hit may re-enter itself
// and Dying may not, and the way out of either is through Any State.
constexpr const char* kHeroController = R"({
  "parameters": {"Attack": false, "Dead": false, "Speed": 0, "Hits": 0},
  "clips": {
    "Idle": {"length": 1, "loop": true},
    "Walk": {"length": 1, "loop": true, "rootMotionSpeed": 3,
             "events": [{"time": 0.5, "operation": "Step"}]},
    "Attack": {"length": 0.5,
               "events": [{"time": 0, "operation": "SlashBegin", "bool": true},
                          {"time": 0.25, "operation": "SlashBegin", "bool": false}],
               "parts": {"Body/RightArm": [
                           {"time": 0, "rotation": [0, 0, 0], "position": [0, 0, 0]},
                           {"time": 0.5, "rotation": [-90, 0, 0], "position": [0, 0, 1]}],
                         "Tail": [{"time": 0, "rotation": [0, 0, 0]}]}},
    "Hit": {"length": 0.5},
    "Dying": {"length": 2}
  },
  "layer": {
    "name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
               {"name": "Attack", "clip": "Attack"}, {"name": "Hit", "clip": "Hit"},
               {"name": "Dying", "clip": "Dying"}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "greater": 0.5}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "equals": true}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Any State", "to": "Hit", "canTransitionToSelf": true,
       "conditions": [{"parameter": "Hits", "greater": 0}]},
      {"from": "Any State", "to": "Dying", "conditions": [{"parameter": "Dead", "equals": true}]}
    ]
  }
})";

// A hero turned to face +X, with an arm to pose.
class AnimatorTest : public ::testing::Test {
  protected:
    // The 90 degree turn about Y points the hero's forward along +X, so root motion shows up in x
    // alone. No frame is stepped here; a test's first Step is the one that can leave Idle.
    void SetUp() override {
        game.WriteFile("animation/Hero.json", kHeroController);
        game.WriteScene("Main", R"({"objects": [{"name": "Hero", "position": [1, 0, 2],
            "rotation": [0, 90, 0],
            "components": {"Animator": {"controller": "Hero"}, "EventRecorder": {}},
            "children": [{"name": "Body", "children": [
                {"name": "RightArm", "position": [0.5, 1, 0]}]}]}]})");
        game.Start("Main");
    }

    Animator& animator() { return game.Get<Animator>("Hero"); }
    std::vector<std::string>& events() { return game.Get<EventRecorder>("Hero").log; }
    Transform& hero() { return game.Object("Hero").transform(); }
    Transform& arm() { return game.Object("Hero/Body/RightArm").transform(); }
    int ConsoleLinesWith(const std::string& fragment) {
        int count = 0;
        for (const auto& line : game.engine().console().lines()) {
            count += line.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    TestGame game;
};

// The default state plays before the first Step. IsPlaying takes a bare state name or one with the
// layer in front; the wrong layer, or a layer with nothing after the dot, is no match.
TEST_F(AnimatorTest, PlaysTheDefaultStateAndAnswersByFullPathOrStateName) {
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_TRUE(animator().IsPlaying("Base Layer.Idle"));
    EXPECT_TRUE(animator().IsPlaying("Idle"));
    EXPECT_FALSE(animator().IsPlaying("Base Layer.Walk"));
    EXPECT_FALSE(animator().IsPlaying("Other Layer.Idle"));
    EXPECT_FALSE(animator().IsPlaying("Base Layer."));
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    struct Case {
        float speed;
        const char* state;
    };
    // Order matters, since a row starts from the state the last one left. 0.5 is not greater than
    // 0.5, so Idle stays; 0.6 starts Walk; 0.1 is not less than 0.1, so Walk stays; 0.05 goes back
    // to Idle.
    const std::vector<Case> cases = {
        {0.5f, "Idle"}, {0.6f, "Walk"}, {0.1f, "Walk"}, {0.05f, "Idle"}};
    for (const Case& c : cases) {
        animator().SetFloat("Speed", c.speed);
        game.Step();
        EXPECT_EQ(animator().currentState(), c.state) << "speed " << c.speed;
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndTheNewStatesStartEventsComeOnItsFirstAdvance) {
    animator().SetBool("Attack", true);
    game.Step();
    EXPECT_EQ(animator().currentState(), "Attack");
    EXPECT_TRUE(events().empty());  // entered at time 0: nothing played yet
    // Cleared so that Idle, once reached again, doesn't start another attack.
    animator().SetBool("Attack", false);
    game.Step();
    EXPECT_EQ(events(), std::vector<std::string>{"SlashBegin(true)"});
    game.Step(24);  // 25 of the clip's 30 frames
    EXPECT_EQ(animator().currentState(), "Attack");
    EXPECT_EQ(events(), (std::vector<std::string>{"SlashBegin(true)", "SlashBegin(false)"}));
    // That makes 31 frames in Attack, one more than its 30, so rounding in the summed frame times
    // can't hold back the exit.
    game.Step(6);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_EQ(events().size(), 2u);
}

// A single frame covers 30 x 1/60 = 0.5 s. Events go out before the exit is taken, so the one at
// 0.25 s isn't lost although the state is left in the same frame.
TEST_F(AnimatorTest, OneLongFrameSendsEveryEventItPassesInOrderThenTransitions) {
    animator().SetBool("Attack", true);
    game.Step();
    animator().SetBool("Attack", false);
    game.engine().time().SetTimeScale(30.0f);  // one frame is the whole 0.5 s clip
    game.Step();
    EXPECT_EQ(events(), (std::vector<std::string>{"SlashBegin(true)", "SlashBegin(false)"}));
    EXPECT_EQ(animator().currentState(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveThePlayingStateAloneUnlessAllowedToReenter) {
    animator().SetBool("Dead", true);
    game.Step();
    EXPECT_EQ(animator().currentState(), "Dying");
    game.Step(30);
    EXPECT_EQ(animator().currentState(), "Dying");
    EXPECT_NEAR(animator().normalizedTime(), 0.25f, 0.01f);  // 0.5 s of 2 s: never re-entered

    // Cleared first, because Any State leads to Dying as long as Dead is true.
    animator().SetBool("Dead", false);
    animator().SetFloat("Hits", 1.0f);  // "Hit" may re-enter itself: it restarts every frame
    game.Step(10);
    EXPECT_EQ(animator().currentState(), "Hit");
    EXPECT_FLOAT_EQ(animator().normalizedTime(), 0.0f);
    animator().SetFloat("Hits", 0.0f);
    game.Step(10);
    // Hit runs on once Hits is 0: 10 frames are 0.167 s, a third of its 0.5 s.
    EXPECT_NEAR(animator().normalizedTime(), 10.0f / 60.0f / 0.5f, 0.01f);
}

// Two sets and a get of Nope leave one console line between them. The mistyped SetFloat changes
// nothing: Attack stays false, so Idle goes on playing.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarningEach) {
    animator().SetBool("Nope", true);
    animator().SetBool("Nope", true);
    EXPECT_FALSE(animator().GetBool("Nope"));
    animator().SetFloat("Attack", 1.0f);  // a bool parameter
    game.Step();
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_FALSE(animator().GetBool("Attack"));
    EXPECT_EQ(ConsoleLinesWith("parameter \"Nope\""), 1);
    EXPECT_EQ(ConsoleLinesWith("parameter \"Attack\""), 1);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTimeEventsTransitionsAndRootMotion) {
    animator().SetFloat("Speed", 1.0f);
    game.Step(20);
    const Vec3 position = hero().position();
    const float time = animator().normalizedTime();
    const std::size_t eventCount = events().size();
    game.engine().time().SetTimeScale(0.0f);
    // A parameter can be set while time stands still, but its transition waits for the first frame
    // after time runs again.
    animator().SetBool("Dead", true);
    game.Step(120);
    EXPECT_EQ(hero().position(), position);
    EXPECT_EQ(animator().normalizedTime(), time);
    EXPECT_EQ(events().size(), eventCount);
    EXPECT_EQ(animator().currentState(), "Walk");
    game.engine().time().SetTimeScale(1.0f);
    game.Step();
    EXPECT_EQ(animator().currentState(), "Dying");
}

TEST_F(AnimatorTest, RootMotionCarriesTheObjectAlongItsForwardAxis) {
    animator().SetFloat("Speed", 1.0f);
    game.Step();  // the transition frame played Idle, which stands still
    EXPECT_NEAR(glm::distance(hero().position(), Vec3(1, 0, 2)), 0.0f, 1e-5f);
    game.Step(60);
    // 60 frames of 3/60 = 0.05 units bring x from 1 to 4.
    EXPECT_NEAR(hero().position().x, 4.0f, 1e-3f);  // 3 units per second along +X
    EXPECT_NEAR(hero().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(hero().position().z, 2.0f, 1e-4f);
    EXPECT_EQ(events(), std::vector<std::string>{"Step"});

    animator().applyRootMotion = false;
    game.Step(30);
    EXPECT_NEAR(hero().position().x, 4.0f, 1e-3f);
}

// The hook is given both ends of a move, and its answer is where the object ends up. Of the 61
// frames the first plays Idle and asks nothing, leaving 60 calls; with half of each 0.05 allowed,
// x reaches 1 + 60 x 0.025 = 2.5.
TEST_F(AnimatorTest, RootMotionGoesThroughTheHook) {
    std::vector<std::pair<Vec3, Vec3>> asked;
    game.engine().system<AnimationSystem>().SetRootMotionHook(
        [&](GameObject& object, Vec3 from, Vec3 to) {
            EXPECT_EQ(object.name(), "Hero");
            asked.emplace_back(from, to);
            return glm::mix(from, to, 0.5f);  // a wall that lets half through
        });
    animator().SetFloat("Speed", 1.0f);
    game.Step(61);
    ASSERT_EQ(asked.size(), 60u);
    EXPECT_NEAR(asked.back().second.x - asked.back().first.x, 3.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(asked.back().second.z - asked.back().first.z, 0.0f, 1e-6f);
    EXPECT_NEAR(hero().position().x, 2.5f, 1e-3f);

    // The hook writes to a local of this test, while the game is a fixture member that outlives
    // it, so the hook is taken out before the end. Moving freely, 20 frames add 20 x 0.05 = 1.
    game.engine().system<AnimationSystem>().SetRootMotionHook({});  // back to moving freely
    game.Step(20);
    EXPECT_NEAR(hero().position().x, 3.5f, 1e-3f);
    EXPECT_EQ(asked.size(), 60u);
}

TEST_F(AnimatorTest, PosesPartsFromTheClipAndReturnsThemToRestAfterwards) {
    const Vec3 restPosition = arm().localPosition();
    animator().SetBool("Attack", true);
    game.Step();
    animator().SetBool("Attack", false);
    game.Step(15);  // half the clip
    // 15 frames are 0.25 s of 0.5 s, so the pose is halfway: -45 of -90 degrees and 0.5 of 1 in z.
    // The clip's position is added to the part's rest position and doesn't replace it.
    const Quat halfway = EulerDegrees({-45.0f, 0.0f, 0.0f});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(glm::abs(glm::dot(arm().localRotation(), halfway)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(arm().localPosition(), restPosition + Vec3(0, 0, 0.5f)), 0.0f, 1e-4f);
    game.Step(20);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_EQ(arm().localPosition(), restPosition);
    EXPECT_EQ(arm().localRotation(), kIdentityRotation);

    animator().SetBool("Attack", true);  // a second attack: the missing part is told once
    game.Step(40);
    EXPECT_EQ(ConsoleLinesWith("no part \"Tail\""), 1);
}

// The test itself doesn't set Done; that happens while the event is handled. Transitions are tried
// after events, so Rest follows in the same frame and not one later.
TEST(AnimatorOrder, AParameterSetByAnEventCountsForTheSameFramesTransitions) {
    TestGame game;
    game.WriteFile("animation/Task.json", R"({"parameters": {"Done": false},
        "clips": {"Work": {"length": 1, "loop": true,
                           "events": [{"time": 0.5, "operation": "Finish"}]},
                  "Rest": {"length": 1}},
        "layer": {"defaultState": "Work",
                  "states": [{"name": "Work", "clip": "Work"}, {"name": "Rest", "clip": "Rest"}],
                  "transitions": [{"from": "Work", "to": "Rest",
                                   "conditions": [{"parameter": "Done", "equals": true}]}]}})");
    game.WriteScene("Main", R"({"objects": [{"name": "Worker",
        "components": {"Animator": {"controller": "Task"}, "EventRecorder": {}}}]})");
    game.Start("Main");
    game.engine().time().SetTimeScale(30.0f);  // half a second a frame
    game.Step();
    EXPECT_EQ(game.Get<Animator>("Worker").currentState(), "Work");
    game.Step();  // passes 0.5: the event sets "Done", and the transition follows at once
    EXPECT_EQ(game.Get<EventRecorder>("Worker").log, std::vector<std::string>{"Finish"});
    EXPECT_EQ(game.Get<Animator>("Worker").currentState(), "Rest");
}

// Shows two ways for a load to fail: A's state names a clip that isn't there, and B's file doesn't
// exist. Both are reported, and A's Animator goes through ten frames with an empty state name,
// taking a parameter without a warning.
TEST(AnimatorData, ABrokenControllerIsReportedAndTheAnimatorStaysIdle) {
    TestGame game;
    game.WriteFile("animation/Broken.json", R"({"clips": {"Idle": {"length": 1}},
        "layer": {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idel"}]}})");
    game.WriteScene("Main", R"({"objects": [
        {"name": "A", "components": {"Animator": {"controller": "Broken"}, "EventRecorder": {}}},
        {"name": "B", "components": {"Animator": {"controller": "Missing"}}}]})");
    game.Start("Main");
    Animator& broken = game.Get<Animator>("A");
    broken.SetBool("Attack", true);
    game.Step(10);
    const Console& console = game.engine().console();
    EXPECT_TRUE(console.Contains(
        "data/animation/Broken.json: /layer/states/0/clip: no clip \"Idel\" in /clips"));
    EXPECT_TRUE(console.Contains("A#Animator: controller \"Broken\" did not load"));
    EXPECT_TRUE(console.Contains("data/animation/Missing.json: cannot be opened"));
    EXPECT_TRUE(broken.idle());
    EXPECT_EQ(broken.currentState(), "");
    EXPECT_FALSE(broken.IsPlaying("Base Layer.Idle"));
    EXPECT_FALSE(console.Contains("parameter \"Attack\""));  // the failed load says it all
}

}  // namespace
}  // namespace wb::test
