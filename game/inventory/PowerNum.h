#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;
class Sprite;
class TouchArea;

// The hero's power potions: a button in the top-right corner that shows how many are
// held; a click drinks one and starts a 4-second cooldown shown as a shrinking fill.
class PowerNum final : public Component {
  public:
    Ref<Sprite> cooldownSprite;
    float cooldownTime = 4.0f;
    bool inCooldown = false;
    float cooldownLeft = 0.0f;
    Ref<TouchArea> buttonCollider;
    Ref<Label> countLabel;
    Ref<PlayerPower> heroPower;
    Ref<GameObject> hero;
    SoundRef drinkSound;
    int32_t powerNum = 0;
    float powerAmount = 30.0f;

    void PowerNumAdd(int32_t amount) { powerNum += amount; }

    void OnCreate() override;
    void OnClick() override;
    void OnFrame() override;
};

}  // namespace wb
