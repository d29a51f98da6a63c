#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/InputBindings.h"

namespace wb {

class Joystick;
class Slider;
class TouchArea;

// Turns the device's input into UI presses, releases and clicks and into joystick
// notifications, in the input phase of every frame (also at time scale 0).
//
// A pointer going down hits the top-most enabled touch area under it (UiLayout's draw
// order); the components of that widget's object get OnPress(true). When the pointer goes
// up they get OnPress(false), always, even if the area was switched off, hidden or covered
// meanwhile; if at that moment the area is still enabled, active and the top-most one under
// the pointer, they also get OnClick(). Pointers are followed each on its own.
//
// An action ("Attack") presses the top-most touch area bound to it, if that area is also
// the top-most one at its own centre, so a key never gets past a cover panel, a disabled
// (cooling down) button or a hidden one; the action going up releases it, and clicks under
// the same rules. The movement actions (MoveUp, MoveDown, MoveLeft, MoveRight) steer the
// joysticks instead.
//
// Menu keys (an event's command) work the same widgets:
//   - "Back" presses the top-most button marked with that command that takes input at its
//     centre (a panel's close or back button; the main menu's Exit, which asks first);
//     "Confirm" presses the focused button, else the top-most "Confirm" one (a page's turn);
//   - the focus moves over the buttons without an action that take input at their centre (a
//     touch area with a component answering presses or clicks, or a slider):
//     "FocusNext"/"FocusPrevious" in reading order, "FocusUp"/"FocusDown"/"FocusLeft"/
//     "FocusRight" to the nearest that way; left and right on a focused slider move it a
//     step instead.
// The focus keys work while such a button is shown (a menu, a dialog, the shop); otherwise
// those keys keep their action (the arrows walk). A menu key that finds nothing to press
// falls back to its action (Esc pauses), so one key never does two things at once.
//
// With WAKEBLADE_UI_TRACE set, the console shows each scene the UI meets, each focus move,
// each click and each new text on a button bound to an action (the potion counts), by object
// path (the window test follows them).
//
// Only components that are enabled and have started get presses and clicks. Everything is
// held by weak handle: a widget destroyed while held is skipped.
class UiSystem final : public EngineSystem {
  public:
    static constexpr std::string_view kMoveUp = "MoveUp";
    static constexpr std::string_view kMoveDown = "MoveDown";
    static constexpr std::string_view kMoveLeft = "MoveLeft";
    static constexpr std::string_view kMoveRight = "MoveRight";
    static constexpr std::string_view kBack = "Back";
    static constexpr std::string_view kConfirm = "Confirm";
    static constexpr std::string_view kFocusNext = "FocusNext";
    static constexpr std::string_view kFocusPrevious = "FocusPrevious";
    static constexpr std::string_view kFocusUp = "FocusUp";
    static constexpr std::string_view kFocusDown = "FocusDown";
    static constexpr std::string_view kFocusLeft = "FocusLeft";
    static constexpr std::string_view kFocusRight = "FocusRight";

    explicit UiSystem(Engine& engine);

    // The window build's input; null goes back to the built-in headless input.
    void SetSource(InputSource* source);
    HeadlessInput& headless() { return headless_; }

    TouchArea* TopMostAreaAt(Vec2 canvasPoint) const;
    // The movement actions held now, combined: x right, y up, of length 1 (0 with none).
    Vec2 movementKeys() const;
    // The gamepad stick's last reported deflection (x right, y up, length at most 1).
    Vec2 stick() const { return stick_; }

    void Register(Joystick& joystick);

    // The player's keys and pad buttons, read from the settings store when first asked for.
    InputBindings& bindings();

    // The buttons the focus moves over now, in reading order.
    std::vector<TouchArea*> FocusableAreas() const;
    // The focused button, while it is one of those; null otherwise.
    TouchArea* focused() const;
    // Whether the last thing the player used was a key or a pad (so buttons show their
    // keys and the focus ring shows), and which.
    bool keysInUse() const { return lastDevice_ != InputEvent::Device::Pointer; }
    InputEvent::Device lastDevice() const { return lastDevice_; }
    // Hands the next key (or, for a pad, the next pad button) that goes down to `onKey` by its
    // name instead of to the game, for rebinding; Esc on the keyboard, a click or a touch
    // gives up, handing over "". A second call replaces the first, which gives up.
    void Listen(InputEvent::Device device, std::function<void(const std::string&)> onKey);
    bool listening() const { return static_cast<bool>(listener_); }
    // Whether a key, a pad button, a click or a touch went down in this frame's input.
    bool pressedThisFrame() const { return pressedThisFrame_; }

    void Input() override;

  private:
    struct Hold {
        Ref<TouchArea> area;
        std::vector<Ref<Component>> receivers;  // got OnPress(true), so get OnPress(false)
        Ref<Slider> slider;
        Ref<Joystick> joystick;
    };

    bool Readable(const InputEvent& event) const;
    void Dispatch(const InputEvent& event);
    void PointerDown(int pointer, Vec2 at);
    void PointerMove(int pointer, Vec2 at);
    void PointerUp(int pointer, Vec2 at);
    void ActionDown(const InputEvent& event);
    void ActionUp(const InputEvent& event);
    void PressAction(const std::string& action);
    bool PressCommand(const std::string& command);
    bool Navigating(const std::vector<TouchArea*>& focusable) const;
    void MoveFocus(const std::string& command, const std::vector<TouchArea*>& focusable);
    static bool IsButton(const TouchArea& area);
    TouchArea* CommandArea(const std::string& command) const;
    void HoldArea(const std::string& name, TouchArea& area);
    void SetFocus(TouchArea& area);
    void Trace(const std::string& what, const GameObject* object) const;
    void TraceScene();

    bool TakesInputAt(const TouchArea& area, Vec2 at) const;
    TouchArea* BoundArea(const std::string& action) const;
    // Who gets the press: the object's components that are enabled and have started.
    static Hold Press(TouchArea& area);
    static void SendPress(const Hold& hold);
    // With a point, clicks too if the area still takes input there.
    void Release(const Hold& hold, std::optional<Vec2> clickPoint);
    void NotifyJoysticks();

    Engine& engine_;
    HeadlessInput headless_;
    InputSource* source_ = &headless_;
    std::map<int, Hold> pointers_;
    std::map<std::string, Hold, std::less<>> actions_;
    std::set<std::string, std::less<>> movementHeld_;
    Vec2 stick_{0.0f};
    std::vector<Ref<Joystick>> joysticks_;
    Ref<TouchArea> focus_;
    InputBindings bindings_;
    bool bindingsRead_ = false;
    InputEvent::Device lastDevice_ = InputEvent::Device::Pointer;
    bool pressedThisFrame_ = false;
    std::function<void(const std::string&)> listener_;
    InputEvent::Device listenDevice_ = InputEvent::Device::Keyboard;
    void GiveToListener(const std::string& key);
    bool trace_ = false;
    std::string tracedScene_;
    std::map<std::string, std::string> tracedTexts_;
};

}  // namespace wb
