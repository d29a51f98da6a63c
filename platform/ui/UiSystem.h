#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/HeadlessInput.h"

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
// Only components that are enabled and have started get presses and clicks. Everything is
// held by weak handle: a widget destroyed while held is skipped.
class UiSystem final : public EngineSystem {
  public:
    static constexpr std::string_view kMoveUp = "MoveUp";
    static constexpr std::string_view kMoveDown = "MoveDown";
    static constexpr std::string_view kMoveLeft = "MoveLeft";
    static constexpr std::string_view kMoveRight = "MoveRight";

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
    void ActionDown(const std::string& action);
    void ActionUp(const std::string& action);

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
};

}  // namespace wb
