/*
 * Turns hand-made calls into queued input events, which TakeEvents hands over in call order.
 * Fields an event kind does not use keep neutral values: pointer 0, a zero position or an empty
 * action.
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

void HeadlessInput::Stick(float x, float y) {
    queued_.push_back({InputEvent::Kind::Stick, 0, {x, y}, {}});
}

// Swaps an empty queue in as the old one is returned, so each event is delivered once and a second
// call straight after gets none.
std::vector<InputEvent> HeadlessInput::TakeEvents() {
    return std::exchange(queued_, {});
}

void HeadlessInput::Pointer(InputEvent::Kind kind, int pointer, float x, float y) {
    queued_.push_back({kind, pointer, {x, y}, {}});
}

void HeadlessInput::Action(InputEvent::Kind kind, std::string action) {
    queued_.push_back({kind, 0, Vec2(0.0f), std::move(action)});
}

}  // namespace wb
