/*
 * Keeps the stick's last deflection and the fingers now down, and sends the sink an event only
 * when one of them changes. That lets callers ask for the same steering or press every frame.
 */
#include "autoplay/BotInput.h"

#include <cmath>

namespace wb {

void BotInput::BeginFrame() {
    for (auto finger = fingers_.begin(); finger != fingers_.end();) {
        Touch& touch = finger->second;
        // A press for 1 frame lifts at the next BeginFrame; one that started at 0 is skipped here
        // and stays down.
        if (touch.framesLeft > 0 && --touch.framesLeft == 0) {
            sink_.PointerUp(finger->first, touch.at.x, touch.at.y);
            finger = fingers_.erase(finger);
        } else {
            ++finger;
        }
    }
}

namespace {

// The nearest of the eight directions keys make, at full deflection.
Vec2 EightWay(Vec2 deflection) {
    if (glm::length(deflection) < 1e-4f) return Vec2(0.0f);
    const float eighth = glm::radians(45.0f);
    // The angle is measured from straight up, hence x before y. (0.5, 0.4) is about 51 degrees,
    // rounds to 45 and gives (0.71, 0.71).
    const float angle = std::round(std::atan2(deflection.x, deflection.y) / eighth) * eighth;
    return {std::sin(angle), std::cos(angle)};
}

}  // namespace

void BotInput::Steer(Vec2 deflection) {
    if (eightWay_) deflection = EightWay(deflection);
    // Before the first call nothing is stored, so even a centred stick is sent once.
    if (stick_ && *stick_ == deflection) return;
    stick_ = deflection;
    sink_.Stick(deflection.x, deflection.y);
}

void BotInput::Press(int finger, Vec2 at, int frames) {
    // A finger already down keeps its first point and its remaining time.
    if (fingers_.contains(finger)) return;
    fingers_[finger] = {at, frames};
    sink_.PointerDown(finger, at.x, at.y);
}

void BotInput::Lift(int finger) {
    const auto held = fingers_.find(finger);
    if (held == fingers_.end()) return;
    sink_.PointerUp(finger, held->second.at.x, held->second.at.y);
    fingers_.erase(held);
}

void BotInput::LetGo() {
    Steer(Vec2(0.0f));
    while (!fingers_.empty()) Lift(fingers_.begin()->first);
}

}  // namespace wb
