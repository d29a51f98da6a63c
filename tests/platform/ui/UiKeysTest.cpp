/*
 * Feeds key and touch events to the engine's headless input and checks what the UI makes of them.
 * Results are read in two ways: which area holds the focus, and what the probes wrote to the
 * shared log. A test shows a panel, sends its input and then steps, because the events take effect
 * in the stepped frame. The log outlives each test's game, so it is cleared before the scene
 * starts and emptied whenever it is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiToolkit.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A button at (x, y) of 200×60 with a probe; `extra` adds TouchArea fields.
std::string Button(const std::string& name, float x, float y, const std::string& extra = "") {
    // `extra` goes between the TouchArea's braces as it stands, so it must be whole JSON fields
    // without a trailing comma; empty gives `{}`. The label repeats the name, so "play" logs as
    // "play.press".
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(, 0], "components": {
        "UiRect": {"width": 200, "height": 60, "anchor": "TopLeft"},
        "TouchArea": {)" +
           extra + R"(}, "UiProbe": {"label": ")" + name + R"("}}})";
}

// The playing screen's two action buttons; a menu (hidden) of four buttons, Exit marked to
// go back: Play above, Options and Help in one row, Exit below; a dialog (hidden) over
// everything with a full-screen shade, Yes, and No marked to go back.
const std::string kScene =
    R"({"objects": [{"name": "UI Root", "children": [)" +
    Button("pause", 1060, 20, R"("action": "Pause")") + "," +
    Button("attack", 1060, 600, R"("action": "Attack")") +
    R"(, {"name": "menu", "active": false, "children": [)" + Button("play", 100, 100) + "," +
    Button("options", 100, 200) + "," + Button("help", 400, 205) + "," +
    Button("exit", 100, 300, R"("command": "Back")") +
    R"(]}, {"name": "dialog", "active": false, "children": [
        {"name": "shade", "components": {
            "UiRect": {"width": 1280, "height": 720, "anchor": "TopLeft"}, "TouchArea": {}}},)" +
    Button("yes", 100, 400) + "," + Button("no", 500, 400, R"("command": "Back")") + R"(]}]}]})";

class UiKeys : public ::testing::Test {
  public:
    void SetUp() override {
        UiLog().clear();
        // Start opens the scene at once and throws when it can't, so the file has to be written
        // first.
        game.WriteScene("Main", kScene);
        game.Start("Main");
        game.Step();
    }
    UiSystem& ui() { return game.engine().system<UiSystem>(); }
    void Show(const std::string& name) {
        // The lookup also finds inactive objects, which is how a hidden panel can be reached here.
        UiToolkit::SetActive(game.Object("UI Root/" + name), true);
    }
    // A key down and up in one frame, with its action and menu command.
    void Tap(const std::string& action, const std::string& command) {
        ui().headless().KeyDown(action, command);
        ui().headless().KeyUp(action, command);
        game.Step();
    }
    std::string Focused() {
        const TouchArea* area = ui().focused();
        return area ? area->gameObject().name() : "none";
    }
    // Leaves an empty log behind, so each check sees only what happened since the one before.
    std::vector<std::string> Take() { return std::exchange(UiLog(), {}); }

    TestGame game;
};

TEST_F(UiKeys, FocusMovesOverTheTopPanelsButtonsAndConfirmPressesItLikeATouch) {
    Show("menu");
    struct Step {
        const char* command;
        const char* focused;
    };
    // Next and Previous run in the order play, options, help, exit and wrap at both ends. Up from
    // exit at (100, 300) picks options, straight above at y 200, over help at (400, 205), which is
    // closer in height alone. The second FocusRight stays on help: the action buttons at x 1060
    // never take the focus.
    const Step steps[] = {
        {"FocusNext", "play"},  {"FocusNext", "options"}, {"FocusNext", "help"},
        {"FocusNext", "exit"},  {"FocusNext", "play"},    {"FocusPrevious", "exit"},
        {"FocusUp", "options"}, {"FocusRight", "help"},   {"FocusRight", "help"},
        {"FocusDown", "exit"},  {"FocusUp", "options"},   {"FocusUp", "play"},
    };
    for (const Step& step : steps) {
        Tap("", step.command);
        EXPECT_EQ(Focused(), step.focused) << "after " << step.command;
    }
    EXPECT_THAT(Take(), IsEmpty()) << "moving the focus presses nothing";
    // The key also carries Attack, yet only the focused button gets it. Down and up come in
    // separate frames to show that the click waits for the release.
    ui().headless().KeyDown("Attack", "Confirm");
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("play.press"));
    ui().headless().KeyUp("Attack", "Confirm");
    game.Step();
    EXPECT_THAT(Take(), ElementsAre("play.release", "play.click"));
}

TEST_F(UiKeys, BackPressesOnlyTheTopMostBackButtonAndTheFocusStaysOnTopPanel) {
    Show("menu");
    // The same key means Pause while playing; with a back button shown, the pause button must log
    // nothing.
    Tap("Pause", "Back");
    EXPECT_THAT(Take(), ElementsAre("exit.press", "exit.release", "exit.click"));

    Show("dialog");  // its shade covers the menu and the playing screen
    // The menu is still active, so exit is a back button too, but a covered one must not answer.
    Tap("Pause", "Back");
    EXPECT_THAT(Take(), ElementsAre("no.press", "no.release", "no.click"));
    // The third step wraps from no to yes: neither the shade, itself a touch area, nor the menu
    // beneath is a stop.
    for (const char* expected : {"yes", "no", "yes"}) {
        Tap("", "FocusNext");
        EXPECT_EQ(Focused(), expected);
    }
    Tap("", "Confirm");
    EXPECT_THAT(Take(), ElementsAre("yes.press", "yes.release", "yes.click"));
}

TEST_F(UiKeys, WhilePlayingTheMenuKeysKeepTheirActions) {
    Tap("", "FocusNext");
    EXPECT_EQ(Focused(), "none") << "only action buttons are shown: nothing to focus";
    // With nothing to focus, the key's movement action must still get through.
    ui().headless().KeyDown("MoveUp", "FocusUp");
    game.Step();
    EXPECT_EQ(ui().movementKeys(), Vec2(0.0f, 1.0f));
    ui().headless().KeyUp("MoveUp", "FocusUp");
    game.Step();
    EXPECT_EQ(ui().movementKeys(), Vec2(0.0f));
    Tap("Pause", "Back");  // no back button shown: Esc pauses
    Tap("Attack", "Confirm");
    EXPECT_THAT(Take(), ElementsAre("pause.press", "pause.release", "pause.click", "attack.press",
                                    "attack.release", "attack.click"));
}

TEST_F(UiKeys, ConfirmWithNothingFocusedShowsWhereTheFocusStarts) {
    Show("menu");
    Tap("Attack", "Confirm");
    // The first Confirm only places the focus. It presses neither play nor, through the key's
    // other meaning, attack.
    EXPECT_EQ(Focused(), "play");
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(UiKeys, AnyKeyOrTouchCountsAsPressedForItsFrameAndTheLastOneSetsThePrompts) {
    EXPECT_FALSE(ui().pressedThisFrame());
    EXPECT_FALSE(ui().keysInUse());
    ui().headless().KeyDown("", "");  // a key with no meaning here
    game.Step();
    EXPECT_TRUE(ui().pressedThisFrame());
    EXPECT_TRUE(ui().keysInUse());
    // No KeyUp was sent, so the key is still held: holding does not count as pressing.
    game.Step();
    EXPECT_FALSE(ui().pressedThisFrame());
    ui().headless().PointerDown(0, 5, 5);
    game.Step();
    EXPECT_TRUE(ui().pressedThisFrame());
    EXPECT_FALSE(ui().keysInUse()) << "a touch hides the key prompts";
}

TEST_F(UiKeys, AListenerTakesTheNextKeyOfItsDeviceAndEscOrATouchGivesUp) {
    using Device = InputEvent::Device;
    struct Case {
        Device listening;
        std::function<void(HeadlessInput&)> press;
        // The key name the listener should get, "" when listening is given up, or nullptr when the
        // listener must not be called.
        const char* heard;
    };
    const Case cases[] = {
        {Device::Keyboard, [](HeadlessInput& in) { in.KeyDown("Attack", "", "J"); }, "J"},
        {Device::Pad, [](HeadlessInput& in) { in.KeyDown("", "", "J"); }, nullptr},
        {Device::Pad, [](HeadlessInput& in) { in.KeyDown("Attack", "", "A", Device::Pad); }, "A"},
        {Device::Pad, [](HeadlessInput& in) { in.KeyDown("Pause", "Back", "Escape"); }, ""},
        {Device::Keyboard, [](HeadlessInput& in) { in.PointerDown(0, 5, 5); }, ""},
    };
    for (const Case& test : cases) {
        // Optional, to tell a listener that was never called from one called with an empty name.
        std::optional<std::string> heard;
        ui().Listen(test.listening, [&](const std::string& key) { heard = key; });
        test.press(ui().headless());
        game.Step();
        if (test.heard) {
            EXPECT_EQ(heard, test.heard);
            EXPECT_FALSE(ui().listening());
        } else {
            EXPECT_EQ(heard, std::nullopt) << "a key of the other device is not the answer";
            // The listener writes to a local of this loop pass, so one still waiting must be
            // dropped before the pass ends.
            ui().Listen(test.listening, nullptr);
        }
        ui().headless().KeyUp("Attack", "");
        ui().headless().PointerUp(0, 5, 5);
        game.Step();
    }
    // Two of the cases send the Attack action while the attack button is on screen, so an empty
    // log shows the listener kept those keys to itself.
    EXPECT_THAT(Take(), IsEmpty()) << "the keys that answered pressed nothing";
}

}  // namespace
}  // namespace wb::test
