/*
 * Sends taps, drags and key presses through the UI of a headless game and checks which widgets
 * hear of them. Events queue up on the headless input and are handled in order at the next step.
 * The topmost enabled touch area under a new pointer takes the press, and its widget keeps that
 * pointer until it is let go; the click comes only if the widget can still be hit there. Keys
 * bound by action name follow the same rules. Probes write what they receive to the shared UiLog,
 * which tests empty with Take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiToolkit.h"
#include "tests/platform/ui/CaseName.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two buttons side by side and a full-screen cover panel (hidden), drawn over them.
//   Attack: 100..200 × 100..200, bound to "Attack"; Skill: 300..400 × 100..200, "Skill1".
std::string Button(const std::string& name, float x, const std::string& action) {
    // The name is also the probe's label, so log entries begin with it. std::to_string turns 100
    // into 100.000000, which is still a valid JSON number.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 100, 0], "components": {
        "UiRect": {"width": 100, "height": 100, "anchor": "TopLeft"},
        "TouchArea": {"action": ")" +
           action + R"("}, "UiProbe": {"label": ")" + name + R"("}}})";
}

// The cover has to stand last: later siblings are drawn over earlier ones, and the topmost area is
// the one that is hit.
const std::string kButtonsScene = R"({"objects": [{"name": "UI Root", "children": [)" +
                                  Button("attack", 100, "Attack") + "," +
                                  Button("skill", 300, "Skill1") + R"(,
    {"name": "cover", "active": false, "components": {
        "UiRect": {"width": 1280, "height": 720, "anchor": "TopLeft"},
        "TouchArea": {}, "UiProbe": {"label": "cover"}}}]}]})";

// The members are public because the case lambdas further down, which do not belong to the class,
// call Widget on the fixture.
class UiInput : public ::testing::Test {
  public:
    void SetUp() override {
        // The log is one static list for the whole process, so entries from an earlier test could
        // still be in it.
        UiLog().clear();
        game.WriteScene("Main", kButtonsScene);
        game.Start("Main");
        game.Step();
    }
    HeadlessInput& input() { return game.engine().system<UiSystem>().headless(); }
    GameObject& Widget(const std::string& name) { return game.Object("UI Root/" + name); }
    // Hands over the log and leaves it empty, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(UiLog(), {}); }

    TestGame game;
};

TEST_F(UiInput, ReleaseOnThePressedWidgetClicksAndElsewhereDoesNot) {
    input().PointerDown(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.press"));
    // (190, 110) is still within the button's 100..200 square, so moving there does not cost the
    // click.
    input().PointerMove(0, 190, 110);
    input().PointerUp(0, 190, 110);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.release", "attack.click"));

    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 350, 150);  // let go over the other button
    game.Step();
    // The release goes to the button that was pressed. The one under the pointer hears nothing,
    // since its press never happened.
    EXPECT_THAT(Take(), ElementsAre("attack.press", "attack.release"));

    input().PointerDown(0, 250, 150);  // between the buttons
    input().PointerUp(0, 250, 150);
    game.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiInput, CoveringAreaTakesThePressAndBlocksTheOneBelow) {
    // The attack button stays enabled and under the pointer; only the panel on top keeps the press
    // from it.
    UiToolkit::SetActive(Widget("cover"), true);
    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("cover.press", "cover.release", "cover.click"));

    // A disabled cover no longer blocks.
    Widget("cover").GetComponent<TouchArea>()->SetEnabled(false);
    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.press", "attack.release", "attack.click"));
}

// What may happen to a held button before it is let go; the release reaches it every time,
// the click never.
struct WhileHeld {
    const char* name;
    std::function<void(UiInput&)> change;
};
// gtest finds this function by the argument's type and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const WhileHeld& tested, std::ostream* out) {
    *out << tested.name;
}

class ReleaseAlwaysArrives : public UiInput, public ::testing::WithParamInterface<WhileHeld> {};

TEST_P(ReleaseAlwaysArrives, EvenWhenTheButtonStoppedTakingInput) {
    input().PointerDown(0, 150, 150);
    game.Step();
    // The change falls between press and release, with a step of its own. The pointer is let go
    // where it went down, so it is the change and not the position that costs the click.
    GetParam().change(*this);
    game.Step();
    input().PointerUp(0, 150, 150);
    game.Step();
    // In the covered case the panel hears nothing either: it appeared after the press, and the
    // pointer already belongs to the button.
    EXPECT_THAT(Take(), ElementsAre("attack.press", "attack.release"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseAlwaysArrives,
    ::testing::Values(
        WhileHeld{
            "AreaSwitchedOff",
            [](UiInput& ui) { ui.Widget("attack").GetComponent<TouchArea>()->SetEnabled(false); }},
        WhileHeld{"CoveredByAPanel",
                  [](UiInput& ui) { UiToolkit::SetActive(ui.Widget("cover"), true); }},
        WhileHeld{"Hidden", [](UiInput& ui) { UiToolkit::SetActive(ui.Widget("attack"), false); }}),
    CaseName<WhileHeld>);

TEST_F(UiInput, ButtonSwitchingItsOwnAreaOffWhenPressedStillGetsItsRelease) {
    UiProbe& attack = *Widget("attack").GetComponent<UiProbe>();
    // The probe logs before it calls this hook, so the press is recorded first. Both events are
    // handled in one step, which puts the switch-off between the press and its release.
    attack.onPress = [&](bool down) {
        if (down) Widget("attack").GetComponent<TouchArea>()->SetEnabled(false);
    };
    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.press", "attack.release"));
}

TEST_F(UiInput, PointersAreFollowedEachOnItsOwn) {
    // Lifting pointer 1 must not release the skill button, which pointer 2 holds on into the next
    // step.
    input().PointerDown(1, 150, 150);
    input().PointerDown(2, 350, 150);
    input().PointerUp(1, 150, 150);
    game.Step();
    EXPECT_THAT(Take(),
                ElementsAre("attack.press", "skill.press", "attack.release", "attack.click"));
    input().PointerUp(2, 350, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("skill.release", "skill.click"));
}

TEST_F(UiInput, WidgetDestroyedWhileHeldIsSkipped) {
    input().PointerDown(0, 150, 150);
    game.Step();
    game.engine().Destroy(Widget("attack"));
    game.Step();
    // The release now comes for a widget that is gone, so the log ends with the press.
    input().PointerUp(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.press"));
}

TEST_F(UiInput, WorksWhileGameTimeIsStopped) {
    game.engine().time().SetTimeScale(0.0f);
    game.Step();
    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 150, 150);
    // The key is tried along with the touch, and the log keeps the order in which the events were
    // queued.
    input().ActionDown("Skill1");
    input().ActionUp("Skill1");
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("attack.press", "attack.release", "attack.click", "skill.press",
                                    "skill.release", "skill.click"));
}

struct KeyCase {
    const char* name;
    // Runs on the fixture before the key goes down.
    std::function<void(UiInput&)> before;
    // The whole log of one key stroke; empty if the key must not reach the widget.
    std::vector<std::string> expected;
};
void PrintTo(const KeyCase& tested, std::ostream* out) {
    *out << tested.name;
}

class KeyBinding : public UiInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyBinding, PressesItsWidgetUnderTheSameRulesAsATouch) {
    GetParam().before(*this);
    input().ActionDown("Attack");
    // A second down without an up in between must not add a press.
    input().ActionDown("Attack");  // key repeat
    game.Step();
    input().ActionUp("Attack");
    game.Step();
    EXPECT_EQ(Take(), GetParam().expected);
}

// Here the button is unusable before the key goes down, so not even a press arrives, unlike the
// held button above, which still gets its release. Unbound moves the button to the action Jump,
// which leaves no widget in the scene on Attack.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBinding,
    ::testing::Values(
        KeyCase{"Usable", [](UiInput&) {}, {"attack.press", "attack.release", "attack.click"}},
        KeyCase{
            "AreaDisabled",
            [](UiInput& ui) { ui.Widget("attack").GetComponent<TouchArea>()->SetEnabled(false); },
            {}},
        KeyCase{
            "Hidden", [](UiInput& ui) { UiToolkit::SetActive(ui.Widget("attack"), false); }, {}},
        KeyCase{"Covered", [](UiInput& ui) { UiToolkit::SetActive(ui.Widget("cover"), true); }, {}},
        KeyCase{"Unbound",
                [](UiInput& ui) { ui.Widget("attack").GetComponent<TouchArea>()->action = "Jump"; },
                {}}),
    CaseName<KeyCase>);

TEST_F(UiInput, KeyReleaseAfterTheAreaWasSwitchedOffReleasesWithoutAClick) {
    input().ActionDown("Skill1");
    game.Step();
    // Switched off between key down and key up: as with a touch, the release still arrives and the
    // click does not.
    Widget("skill").GetComponent<TouchArea>()->SetEnabled(false);
    input().ActionUp("Skill1");
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("skill.press", "skill.release"));
}

TEST_F(UiInput, PressReachesOnlyEnabledComponents) {
    // Only the probe is switched off. Its touch area still lies under the pointer, so the empty
    // log shows that a disabled component is passed over.
    Widget("attack").GetComponent<UiProbe>()->SetEnabled(false);
    input().PointerDown(0, 150, 150);
    input().PointerUp(0, 150, 150);
    game.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST(SliderDrag, SetsTheValueFromThePointersXAndShowsItInTheForeground) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Volume", "position": [100, 100, 0], "components": {
            "UiRect": {"width": 200, "height": 20, "anchor": "TopLeft"}, "TouchArea": {},
            "Slider": {"value": 0.5, "foreground": "UI Root/Volume/Fill"}},
         "children": [{"name": "Fill", "components": {"Sprite": {}}}]}]}]})");
    game.Start("Main");
    game.Step();
    Slider& slider = game.Get<Slider>("UI Root/Volume");
    std::vector<float> changes;
    slider.onChange = [&](float value) { changes.push_back(value); };
    HeadlessInput& input = game.engine().system<UiSystem>().headless();

    // The area spans x from 100 to 300, so the value is (150 - 100) / 200 = 0.25, and for x = 250
    // it is 0.75.
    input.PointerDown(0, 150, 110);
    game.Step();
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
    input.PointerMove(0, 250, 400);  // off the area vertically: the drag goes on
    game.Step();
    EXPECT_FLOAT_EQ(slider.value, 0.75f);
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Volume/Fill").fillAmount, 0.75f);
    // 900 lies far past the right end and is held at 1. All three events fall into one step, and
    // the last one, coming after the release, must not pull the value back to 0.
    input.PointerMove(0, 900, 110);
    input.PointerUp(0, 900, 110);
    input.PointerMove(0, 100, 110);  // no longer held
    game.Step();
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    EXPECT_THAT(changes, ElementsAre(0.25f, 0.75f, 1.0f));
}

TEST(UiInputData, UnreadablePointerIsReportedAndIgnored) {
    TestGame game;
    game.WriteScene("Main", kButtonsScene);
    game.Start("Main");
    // Without the fixture the shared log has to be cleared by hand.
    UiLog().clear();
    // NaN compares false with any bound, so it cannot be placed inside or outside an area; the
    // event is reported and dropped.
    game.engine().system<UiSystem>().headless().PointerDown(0, std::nanf(""), 150);
    game.Step();
    EXPECT_TRUE(game.engine().console().Contains("UI input: an event at (nan, 150"));
    EXPECT_THAT(UiLog(), IsEmpty());
}

}  // namespace
}  // namespace wb::test
