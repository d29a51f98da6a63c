/*
 * Turns direct calls into queued InputEvents. The public methods funnel into Pointer and Action,
 * or build the event themselves for the stick, and all append to one queue that TakeEvents hands
 * over whole.
 */
#include "platform/ui/HeadlessInput.h"

#include <utility>

namespace wb {

void HeadlessInput::PointerDown(int pointer, float x, float y) {
    Pointer(InputEvent::Kind::PointerDown, pointer, x, y);
}

void HeadlessInput::PointerMove(int pointer, float x, float y) {
    Pointer(InputEvent::Kind::PointerMove, pointer, x, y);
}

void HeadlessInput::PointerUp(int pointer, float x, float y) {
    Pointer(InputEvent::Kind::PointerUp, pointer, x, y);
}

void HeadlessInput::ActionDown(std::string action) {
    Action(InputEvent::Kind::ActionDown, std::move(action));
}

void HeadlessInput::ActionUp(std::string action) {
    Action(InputEvent::Kind::ActionUp, std::move(action));
}

void HeadlessInput::KeyDown(std::string action, std::string command, std::string key,
                            InputEvent::Device device) {
    // Action must run first: it appends the event, and the two lines below complete that same
    // event through back(), replacing the Keyboard device it set.
    Action(InputEvent::Kind::ActionDown, std::move(action), std::move(command));
    queued_.back().key = std::move(key);
    queued_.back().device = device;
}

void HeadlessInput::KeyUp(std::string action, std::string command) {
    Action(InputEvent::Kind::ActionUp, std::move(action), std::move(command));
}

void HeadlessInput::Stick(float x, float y) {
    InputEvent event;
    event.kind = InputEvent::Kind::Stick;
    // The deflection travels in the position field and is passed on as given, without clamping.
    event.position = Vec2(x, y);
    event.device = InputEvent::Device::Pad;
    queued_.push_back(std::move(event));
}

std::vector<InputEvent> HeadlessInput::TakeEvents() {
    // The exchange leaves an empty queue behind, so no event is delivered twice.
    return std::exchange(queued_, {});
}

// The device is left at the InputEvent default.
void HeadlessInput::Pointer(InputEvent::Kind kind, int pointer, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.pointer = pointer;
    event.position = Vec2(x, y);
    queued_.push_back(std::move(event));
}

void HeadlessInput::Action(InputEvent::Kind kind, std::string action, std::string command) {
    InputEvent event;
    event.kind = kind;
    event.action = std::move(action);
    event.command = std::move(command);
    event.device = InputEvent::Device::Keyboard;
    queued_.push_back(std::move(event));
}

}  // namespace wb
