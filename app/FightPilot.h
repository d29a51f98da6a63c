#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

class HeadlessInput;

// A stand-in player for the fight scenes, through the same input a player uses: it
// unlocks the three skills (as the merchant and the wise man would), runs the hero at
// the boss or the mini-boss with the joystick, and there casts each skill whose button is
// ready and swings the sword otherwise. It keeps changing its distance so the opponent
// shows its whole range of skills.
class FightPilot {
  public:
    FightPilot(Engine& engine, HeadlessInput& input) : engine_(engine), input_(input) {}

    // Queues this frame's input; call before each tick.
    void Drive();

  private:
    GameObject* Opponent() const;
    void Steer(Vec3 toward);
    void Hold(const std::string& action);
    void ReleaseAll();
    float Standoff() const;

    Engine& engine_;
    HeadlessInput& input_;
    bool moving_ = false;
    std::string held_;
    int heldFrames_ = 0;
};

}  // namespace wb
