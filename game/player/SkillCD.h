#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;
class Sprite;
class TouchArea;

// A skill button's cooldown: a fill that dims the button and shrinks as the cooldown
// runs, with the whole seconds left above it. The button takes no touch while it cools
// down or while the hero's power cannot pay for the skill.
class SkillCD final : public Component {
  public:
    Ref<Sprite> cooldownSprite;
    float cooldownTime = 5.0f;
    bool inCooldown = false;
    float cooldownLeft = 0.0f;
    Ref<TouchArea> buttonCollider;
    Ref<Label> cooldownLabel;
    Ref<GameObject> hero;
    Ref<PlayerPower> heroPower;
    float powerChange = -20.0f;  // added to the hero's power at each use: a cost is negative

    // Starts the cooldown and charges the power, unless a cooldown runs or the hero cannot
    // pay: a cast never spends power the hero does not have.
    void Click(bool flag);
    bool Affordable() const;
    // The skill may be cast now: no cooldown runs and the hero can pay.
    bool Ready() const { return !inCooldown && Affordable(); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void SetTouchable(bool touchable);
    void SetFill(float fill);
    void ShowLabel(bool shown);
};

}  // namespace wb
