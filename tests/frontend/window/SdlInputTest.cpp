/*
 * Builds SDL events by hand, passes them to SdlInput::Handle and compares the input events that
 * come out, written as short strings. Small builders fill in one kind of SDL event each, and Read
 * takes what the input has gathered and turns it into text such as "down Attack" or "press 1 at
 * 320,360". A test is thus a list of events in order, then the list of strings expected for them.
 * Order matters throughout, because the input remembers which keys, buttons and fingers are down.
 * The last test sends its events through SDL's own queue and the window's loop instead of calling
 * Handle directly.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/window/SdlInput.h"
#include "tests/frontend/render/RenderTestFixture.h"

namespace wb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Kind = InputEvent::Kind;

// "Attack", "Attack/Confirm", "/Back": an action and the command beside it; "key" for a key
// pressed with neither.
std::string Meaning(const InputEvent& event) {
    // With an empty action the command still gets its slash, so Enter gives "/Confirm" and cannot
    // be mistaken for an action of that name.
    if (event.action.empty() && event.command.empty()) return "key";
    return event.command.empty() ? event.action : event.action + "/" + event.command;
}

// Events as UiSystem reads them, in a form a failure message can show.
std::vector<std::string> Read(SdlInput& input) {
    // Taking the events also empties the input, so a second Read shows only what came after the
    // first. Tests that read twice use this to check one stretch of events at a time.
    std::vector<std::string> read;
    for (const InputEvent& event : input.TakeEvents()) {
        switch (event.kind) {
            case Kind::ActionDown:
                read.push_back("down " + Meaning(event));
                break;
            case Kind::ActionUp:
                read.push_back("up " + Meaning(event));
                break;
            case Kind::Stick:
                // std::to_string writes six decimals, which is why the tests expect texts like
                // "1.000000". A value slightly off by rounding, or a negative zero, would show up
                // in the text.
                read.push_back("stick " + std::to_string(event.position.x) + " " +
                               std::to_string(event.position.y));
                break;
            // Kinds not named above land here as pointer events, and one that is neither
            // PointerDown nor PointerUp reads as a drag.
            default: {
                const char* what = event.kind == Kind::PointerDown ? "press "
                                   : event.kind == Kind::PointerUp ? "release "
                                                                   : "drag ";
                // The cast cuts off decimals, so expected positions are whole canvas units; the
                // pointer's number comes first, as in "press 0 at 640,360".
                read.push_back(what + std::to_string(event.pointer) + " at " +
                               std::to_string(static_cast<int>(event.position.x)) + "," +
                               std::to_string(static_cast<int>(event.position.y)));
            }
        }
    }
    return read;
}

// A key event as SDL would deliver it. The empty braces zero the event first, so fields not set
// here, such as the window's id and the time, are 0.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);  // once video is up, as SDL does
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// The pad is an SDL joystick instance id, not an index. No controller is opened for it; the
// default 3 is an arbitrary id that tests with two pads pair with 4.
SDL_Event Button(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// SDL's axis values run from -32768 to 32767, with negative LEFTY meaning the stick is pushed up.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

// Positions are in window points, as SDL reports the mouse. SDL_Event is a union, and motion and
// button events lay their fields out differently, so the position has to be written through the
// member that belongs to the type. The button argument has no effect on a motion event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
    }
    return event;
}

// Unlike the mouse, fingers come as fractions of the window: 0.25 across a window 1280 wide is
// 320.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// One row of the binding tables. The code is a plain int so that keys and controller buttons share
// this struct; each suite casts it back to its own SDL enum.
struct Binding {
    int code;            // a scancode or a controller button
    const char* action;  // with its command, as Meaning writes it
};

class KeyBinding : public ::testing::TestWithParam<Binding> {};

TEST_P(KeyBinding, PressesAndReleasesItsAction) {
    SdlInput input;
    const auto key = static_cast<SDL_Scancode>(GetParam().code);
    input.Handle(Key(SDL_KEYDOWN, key));
    // The repeat SDL sends while a key stays down must add nothing: the list below has a single
    // "down".
    input.Handle(Key(SDL_KEYDOWN, key, true));
    input.Handle(Key(SDL_KEYUP, key));
    const std::string action = GetParam().action;
    EXPECT_THAT(Read(input), ElementsAre("down " + action, "up " + action));
}

// Letters, digits and the semicolon carry an action alone, while the arrows, Space, Esc and Tab
// also carry a menu command. The two Enter keys carry only the command, so a menu can be confirmed
// with them without attacking.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBinding,
    ::testing::Values(
        Binding{SDL_SCANCODE_W, "MoveUp"}, Binding{SDL_SCANCODE_UP, "MoveUp/FocusUp"},
        Binding{SDL_SCANCODE_S, "MoveDown"}, Binding{SDL_SCANCODE_DOWN, "MoveDown/FocusDown"},
        Binding{SDL_SCANCODE_A, "MoveLeft"}, Binding{SDL_SCANCODE_LEFT, "MoveLeft/FocusLeft"},
        Binding{SDL_SCANCODE_D, "MoveRight"}, Binding{SDL_SCANCODE_RIGHT, "MoveRight/FocusRight"},
        Binding{SDL_SCANCODE_J, "Attack"}, Binding{SDL_SCANCODE_SPACE, "Attack/Confirm"},
        Binding{SDL_SCANCODE_1, "Skill1"}, Binding{SDL_SCANCODE_K, "Skill1"},
        Binding{SDL_SCANCODE_2, "Skill2"}, Binding{SDL_SCANCODE_L, "Skill2"},
        Binding{SDL_SCANCODE_3, "Skill3"}, Binding{SDL_SCANCODE_SEMICOLON, "Skill3"},
        Binding{SDL_SCANCODE_Q, "HealthPotion"}, Binding{SDL_SCANCODE_E, "PowerPotion"},
        Binding{SDL_SCANCODE_ESCAPE, "Pause/Back"},
        Binding{SDL_SCANCODE_TAB, "Attributes/FocusNext"}, Binding{SDL_SCANCODE_C, "Attributes"},
        Binding{SDL_SCANCODE_RETURN, "/Confirm"}, Binding{SDL_SCANCODE_KP_ENTER, "/Confirm"}));

class ButtonBinding : public ::testing::TestWithParam<Binding> {};

// The buttons are pressed on an input that was never told of a pad being plugged in, so the button
// event alone must be enough.
TEST_P(ButtonBinding, PressesAndReleasesItsAction) {
    SdlInput input;
    const auto button = static_cast<SDL_GameControllerButton>(GetParam().code);
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, button));
    input.Handle(Button(SDL_CONTROLLERBUTTONUP, button));
    const std::string action = GetParam().action;
    EXPECT_THAT(Read(input), ElementsAre("down " + action, "up " + action));
}

// The menu's Back sits on two buttons, B and BACK, each with its own action beside it; START
// pauses but carries no menu command.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonBinding,
    ::testing::Values(Binding{SDL_CONTROLLER_BUTTON_A, "Attack/Confirm"},
                      Binding{SDL_CONTROLLER_BUTTON_X, "Skill1"},
                      Binding{SDL_CONTROLLER_BUTTON_Y, "Skill2"},
                      Binding{SDL_CONTROLLER_BUTTON_B, "Skill3/Back"},
                      Binding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "HealthPotion"},
                      Binding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PowerPotion"},
                      Binding{SDL_CONTROLLER_BUTTON_START, "Pause"},
                      Binding{SDL_CONTROLLER_BUTTON_BACK, "Attributes/Back"},
                      Binding{SDL_CONTROLLER_BUTTON_DPAD_UP, "MoveUp/FocusUp"},
                      Binding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "MoveLeft/FocusLeft"}));

TEST(SdlInput, KeysAndButtonsOfOneActionReleaseItWhenTheLastLetsGo) {
    SdlInput input;
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_J));
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // Attack is held by J, Space and the pad's A by now. J's release gives nothing, since the
    // other two still hold Attack and J has no command. Space's release gives only "/Confirm"
    // going up. The pad's A is the last holder, so its release further down brings the action up
    // together with the command.
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_J));
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // The menu's command goes with every key that carries it; the action only once.
    EXPECT_THAT(Read(input),
                ElementsAre("down Attack", "down /Confirm", "down /Confirm", "up /Confirm"));
    input.Handle(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_THAT(Read(input), ElementsAre("up Attack/Confirm"));
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_J));  // an up never pressed: nothing
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
    EXPECT_THAT(Read(input), IsEmpty());
    // Any other key is still a key pressed (it skips the intro), and its release nothing.
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_F5));
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_F5));
    EXPECT_THAT(Read(input), ElementsAre("down key"));
}

TEST(SdlInput, ShiftTabGoesBackAndItsReleaseMatchesEvenIfShiftWentFirst) {
    SdlInput input;
    // Shift is down for the press but already gone in the release event. If the release were
    // looked up by its own modifiers it would read "up Attributes/FocusNext", and the
    // FocusPrevious that went down would never come up.
    input.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB, false, KMOD_LSHIFT));
    input.Handle(Key(SDL_KEYUP, SDL_SCANCODE_TAB));
    EXPECT_THAT(Read(input),
                ElementsAre("down Attributes/FocusPrevious", "up Attributes/FocusPrevious"));
}

TEST(SdlInput, KeysFollowTheRebindingAndTheMenuKeysStay) {
    InputBindings bindings;
    // BindKey returns an empty optional when the binding is accepted.
    ASSERT_EQ(bindings.BindKey("Attack", "F"), std::nullopt);
    ASSERT_EQ(bindings.BindKey("Pause", "P"), std::nullopt);
    SdlInput input;
    // The bindings are handed over by pointer; they are declared before the input, so they are
    // destroyed after it.
    input.SetBindings(&bindings);
    for (const SDL_Scancode key :
         {SDL_SCANCODE_F, SDL_SCANCODE_J, SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE}) {
        input.Handle(Key(SDL_KEYDOWN, key));
        input.Handle(Key(SDL_KEYUP, key));
    }
    // J has lost Attack to F and reads as a plain key, which has no release. Esc has lost Pause to
    // P but keeps Back, so a menu can still be left whatever the player binds.
    EXPECT_THAT(Read(input), ElementsAre("down Attack", "up Attack", "down key", "down Pause",
                                         "up Pause", "down /Back", "up /Back"));
}

TEST(SdlInput, TheLeftStickSteersWithYUpAndReportsWhereItEndsUp) {
    SdlInput input;
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // Dividing -32768 by 32767 would print 1.000031 once the sign is turned, so the expected
    // 1.000000 also requires the value to stay within one.
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed away from the player
    input.Handle(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000));
    // Two moves of the left stick before one Read give a single event with the final position, not
    // one per axis. The right stick adds no event of its own.
    EXPECT_THAT(Read(input), ElementsAre("stick 1.000000 1.000000"));
    EXPECT_THAT(Read(input), IsEmpty()) << "it holds until it moves";
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    // The text also rules out a negative zero from turning y's sign, which would print as
    // "-0.000000".
    EXPECT_THAT(Read(input), ElementsAre("stick 0.000000 0.000000"));
}

TEST(SdlInput, APadUnpluggedLetsGoOfWhatItHeld) {
    SdlInput input;
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 3));
    input.Handle(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X, 4));
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32767, 3));
    EXPECT_THAT(Read(input),
                ElementsAre("down Attack/Confirm", "down Skill1", "stick -1.000000 0.000000"));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the joystick instance id here, the same kind of number as in the
    // button and axis events, so it can be matched with what pad 3 held.
    removed.cdevice.which = 3;
    input.Handle(removed);
    // Pad 3 had A down and its stick at full left, so its removal must release the action and
    // bring the stick home. Without this the hero would go on attacking and walking with no pad
    // left to stop him.
    EXPECT_THAT(Read(input), ElementsAre("up Attack/Confirm", "stick 0.000000 0.000000"))
        << "the other pad keeps holding its button";
}

TEST(SdlInput, TheLeftMouseButtonIsPointerZeroInCanvasUnits) {
    SdlInput input;
    // A high-density screen: 640×360 points, 1280×720 pixels; the canvas fills it.
    input.SetWindowSize(640, 360, 1280, 720);
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));  // not pressed: nobody cares where it is
    // Points become canvas units by doubling here: 320,180 is 640,360, and the release at 340,200
    // is 680,400.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180));
    input.Handle(Mouse(SDL_MOUSEMOTION, 330, 190));
    // Pressed while the left button is still down: it must neither start a second pointer nor end
    // the drag.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 330, 190, SDL_BUTTON_RIGHT));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 340, 200));
    // SDL's mouse copies of touches: the finger events count instead.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_THAT(Read(input),
                ElementsAre("press 0 at 640,360", "drag 0 at 660,380", "release 0 at 680,400"));
}

TEST(SdlInput, FingersArePointersFromOneAndANumberIsFreedWhenItsFingerLifts) {
    SdlInput input;
    input.SetWindowSize(1280, 720, 1280, 720);
    input.Handle(Finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 71, 0.75f, 0.5f));
    input.Handle(Finger(SDL_FINGERMOTION, 71, 0.5f, 0.5f));
    // Finger 70 held number 1 and finger 71 keeps number 2. With 70 lifted, finger 72 takes the
    // freed 1 rather than a new 3. Numbers start from one because zero belongs to the mouse.
    input.Handle(Finger(SDL_FINGERUP, 70, 0.25f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 72, 0.5f, 0.25f));
    EXPECT_THAT(Read(input),
                ElementsAre("press 1 at 320,360", "press 2 at 960,360", "drag 2 at 640,360",
                            "release 1 at 320,360", "press 1 at 640,180"));
}

TEST(SdlInput, APointerTheCatcherTakesNeverReachesTheGame) {
    SdlInput input;
    input.SetWindowSize(1280, 720, 1280, 720);
    bool cardShown = true;
    // Answers true the first time and false from then on, so it takes exactly one pointer.
    input.SetPointerCatcher([&] { return std::exchange(cardShown, false); });
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 100));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 100));
    // The catcher's one yes, given at the press, must cover the move and release too. Were it
    // asked again for those, it would answer false and the game would see a release without a
    // press.
    EXPECT_THAT(Read(input), IsEmpty()) << "the click closed the card";
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_THAT(Read(input), ElementsAre("press 0 at 100,100", "release 0 at 100,100"));
}

// Through SDL's own queue, as the window's loop reads it.
class WindowInput : public test::RenderTest {};

TEST_F(WindowInput, TheWindowHandsEveryEventToTheGamesInput) {
    SdlInput input;
    for (SDL_Event event :
         {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE),
          Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}) {
        // SDL_PushEvent copies the event into the queue and returns 1 when it was added, 0 when a
        // filter dropped it and a negative number on error, so only 1 will do.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The window passes each event on to the callback and still gathers its own summary, so one
    // call has to serve both the game's input and the loop.
    const WindowEvents events =
        window_->PollEvents([&](const SDL_Event& event) { input.Handle(event); });
    EXPECT_TRUE(events.escapePressed) << "the loop still hears Esc itself";
    EXPECT_THAT(Read(input),
                ElementsAre("down Pause/Back", "up Pause/Back", "down Attack/Confirm"));
}

}  // namespace
}  // namespace wb
