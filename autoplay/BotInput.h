#pragma once

#include <map>
#include <optional>

#include "platform/Math.h"
#include "platform/ui/HeadlessInput.h"

namespace wb {

// The bot's hands: a gamepad stick and fingers on the touch screen, turned into the same
// input events a player's device makes. A finger pressed for a number of frames lifts by
// itself; the stick holds its deflection until it is steered again.
class BotInput {
  public:
    // Fingers, each followed on its own by the UI, so the bot can hold the attack button
    // while it taps a skill or a potion.
    enum Finger : int { kAttackFinger = 11, kSkillFinger = 12, kTapFinger = 13 };

    // `eightWay`: the stick only ever points one of the eight ways four keys make.
    explicit BotInput(HeadlessInput& sink, bool eightWay = false)
        : sink_(sink), eightWay_(eightWay) {}

    // Lifts the fingers whose time is up; call first thing every frame.
    void BeginFrame();
    // The stick's deflection, x right and y up; (0, 0) lets it go.
    void Steer(Vec2 deflection);
    // Puts a finger down at a canvas point for `frames` frames (0: until Lift).
    void Press(int finger, Vec2 at, int frames);
    void Lift(int finger);
    bool Holding(int finger) const { return fingers_.contains(finger); }
    // Lets go of everything: the stick and every finger.
    void LetGo();

  private:
    struct Touch {
        Vec2 at{0.0f};
        int framesLeft = 0;  // 0: held until lifted
    };

    HeadlessInput& sink_;
    bool eightWay_ = false;
    std::map<int, Touch> fingers_;
    std::optional<Vec2> stick_;
};

}  // namespace wb
