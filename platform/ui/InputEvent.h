#pragma once

#include <string>

#include "platform/Math.h"

namespace wb {

// One thing the player did, as the device layer reports it to the UI.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, ActionDown, ActionUp, Stick };
    // Where it came from: a key's or pad button's event shows its prompts on the buttons.
    enum class Device { Pointer, Keyboard, Pad };

    Kind kind = Kind::PointerMove;
    // Pointers: a touch's finger id, or the mouse's own id; each id is followed on its own.
    int pointer = 0;
    // Pointers: canvas pixels (y downward). Stick: its deflection, x right and y up, -1..1;
    // it holds until the next stick event, so a stick let go reports (0, 0).
    Vec2 position{0.0f};
    // Actions: what a key or gamepad button means ("Attack", "Pause", "MoveUp", ...).
    std::string action;
    // Actions: what the key means in a menu ("Back", "Confirm", "FocusNext",
    // "FocusPrevious", "FocusUp", "FocusDown", "FocusLeft", "FocusRight"), if anything. A
    // key down with neither an action nor a command still counts as a key pressed.
    std::string command;
    // Actions: the key or pad button itself, by the name bindings use ("F", "Escape", "LB").
    std::string key;
    Device device = Device::Pointer;
};

}  // namespace wb
