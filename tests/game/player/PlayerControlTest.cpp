/*
 * Feeds stick and button input through a headless UI and checks the hero's heading, animator flags
 * and footstep sound. The fixture builds a level whose control hierarchy matches the paths
 * PlayerControl looks up, then steps once, so tests begin with the controls in place. Input set by
 * a test takes effect on a later Step, which is why a step comes between each input and its check.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

// There is one state and no transitions, so the animator does not consume a flag; what the tests
// read is what the control code last set.
constexpr const char* kController = R"({
  "parameters": {"Attack": false, "Skill1": false, "Skill2": false, "Skill3": false, "Run": false},
  "clips": {"Idle": {"length": 1, "loop": true}},
  "layer": {"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}})";

// Returns one button as JSON for the child lists below. Positions count from the bottom right
// corner, so x is negative; spacing of 120 with a width of 100 leaves 20 between neighbours.
std::string Button(const std::string& name, const std::string& action, int x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, -20, 0], "components": {
        "UiRect": {"width": 100, "height": 100, "anchor": "BottomRight"}, "TouchArea": {"action": ")" +
           action + R"("}}})";
}

class Control : public ::testing::Test {
  protected:
    void SetUp() override { Start(true); }
    // Can be called again within a test to replace the level. Leaving out Skill2 also leaves out
    // its comma, which keeps the JSON valid. The names and nesting under UI Root matter, because
    // buttons are looked up by path.
    void Start(bool withSkillTwo) {
        game.WriteFile("animation/Hero.json", kController);
        game.WriteScene("Level", R"({"objects": [
            {"name": "Hero", "tag": "PlayerNinja", "components": {"Animator": {"controller": "Hero"},
                "AudioSource": {}, "PlayerControl": {"footstepSoundOne": "sound:Footstep1"}}},
            {"name": "UI Root", "children": [{"name": "Camera", "children": [
                {"name": "Anchor-BottomLeft", "components": {"UiAnchor": {"side": "BottomLeft"}}, "children": [
                    {"name": "Joystick", "position": [20, -20, 0], "components": {
                        "UiRect": {"width": 200, "height": 200, "anchor": "BottomLeft"}, "TouchArea": {}, "Joystick": {}}}]},
                {"name": "Anchor-BottomRight", "components": {"UiAnchor": {"side": "BottomRight"}}, "children": [
                    {"name": "Panel", "children": [
                        {"name": "Sprite", "children": [)" +
                                     Button("AttackButton", "Attack", -20) + R"(]},)" +
                                     Button("Skill1", "Skill1", -140) + "," +
                                     (withSkillTwo ? Button("Skill2", "Skill2", -260) + "," : "") +
                                     Button("Skill3", "Skill3", -380) + R"(]}]}]}]}]})");
        game.Start("Level");
        game.Step();
    }
    HeadlessInput& input() { return game.engine().system<UiSystem>().headless(); }
    // Looks the animator up on each call instead of keeping a reference, so it still works after
    // the level is started a second time.
    bool Param(const char* name) { return game.Get<Animator>("Hero").GetBool(name); }
    float Heading() { return game.Object("Hero").transform().eulerAngles().y; }
    TestGame game;
};

// The heading is the stick's compass angle minus 45, wrapped into 0 to 360. Up is 0 and gives 315,
// right is 90 and gives 45, down gives 135 and left gives 225.
TEST_F(Control, TheStickTurnsTheHeroFortyFiveDegreesOffItsDirectionAndRuns) {
    struct Case {
        float x, y, heading;
    };
    for (const Case& c : {Case{0, 1, 315}, Case{1, 0, 45}, Case{0, -1, 135}, Case{-1, 0, 225}}) {
        input().Stick(c.x, c.y);
        game.Step();
        EXPECT_NEAR(Heading(), c.heading, 0.01f) << c.x << "," << c.y;
        EXPECT_TRUE(Param("Run"));
    }
    input().Stick(0, 0);
    game.Step();
    EXPECT_FALSE(Param("Run"));
    EXPECT_NEAR(Heading(), 225, 0.01f);  // keeps its last heading
}

// The attack button stays down from the first line until the end, so the flag would come back once
// Skill1 is released if the hold were still remembered. Only the skill flag follows its own
// button.
TEST_F(Control, ASkillPressCancelsAHeldAttackForGood) {
    input().ActionDown("Attack");
    game.Step();
    EXPECT_TRUE(Param("Attack"));
    input().ActionDown("Skill1");
    game.Step();
    EXPECT_TRUE(Param("Skill1"));
    EXPECT_FALSE(Param("Attack"));
    input().ActionUp("Skill1");
    game.Step();
    EXPECT_FALSE(Param("Skill1"));
    EXPECT_FALSE(Param("Attack"));
    input().ActionUp("Attack");
    game.Step();
    EXPECT_FALSE(Param("Attack"));
}

// The stick stays pushed right while the component is switched off and on, so one frame after the
// last enable is enough to run, at 90 - 45 = 45 degrees.
TEST_F(Control, ADisabledControlHearsNoJoystickAndReEnablingDoesNotSubscribeTwice) {
    PlayerControl& control = game.Get<PlayerControl>("Hero");
    control.SetEnabled(false);
    input().Stick(1, 0);
    game.Step();
    EXPECT_FALSE(Param("Run"));
    control.SetEnabled(true);
    control.SetEnabled(false);
    control.SetEnabled(true);
    game.Step();
    EXPECT_TRUE(Param("Run"));
    EXPECT_NEAR(Heading(), 45, 0.01f);
}

// The false call comes first, while the source is still silent, so any sound at the first check
// would have to come from it.
TEST_F(Control, FootstepsPlayOnlyWhenTheirFlagIsTrue) {
    PlayerControl& control = game.Get<PlayerControl>("Hero");
    AudioSource& audio = game.Get<AudioSource>("Hero");
    control.FootStepOne(false);
    game.Step();
    EXPECT_FALSE(audio.isPlaying());
    control.FootStepOne(true);
    game.Step();
    EXPECT_TRUE(audio.isPlaying());
}

// SetUp has already started the full level; this second start replaces it with one lacking Skill2.
// The lookup failure must be reported to the console without stopping the other buttons from
// working.
TEST_F(Control, AMissingButtonLeavesTheOthersRegistered) {
    Start(false);
    EXPECT_TRUE(game.engine().console().Contains(
        "PlayerControl looks up \"UI Root/Camera/Anchor-BottomRight/Panel/Skill2\", which this "
        "scene does not have"));
    input().ActionDown("Skill3");
    game.Step();
    EXPECT_TRUE(Param("Skill3"));
    input().ActionDown("Attack");
    game.Step();
    EXPECT_TRUE(Param("Attack"));
}

}  // namespace
}  // namespace wb::test
