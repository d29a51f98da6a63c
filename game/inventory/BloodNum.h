#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerHealth;
class Sprite;
class TouchArea;

// The hero's health potions: a button in the top-right corner that shows how many are
// held; a click drinks one and starts a 4-second cooldown shown as a shrinking fill.
class BloodNum final : public Component {
  public:
    Ref<Sprite> cooldownSprite;
    float cooldownTime = 4.0f;
    bool inCooldown = false;
    float cooldownLeft = 0.0f;
    Ref<TouchArea> buttonCollider;
    Ref<Label> countLabel;
    Ref<PlayerHealth> heroHealth;
    Ref<GameObject> hero;
    SoundRef drinkSound;
    int32_t bloodNum = 0;
    float healAmount = 30.0f;

    void BloodNumberAdd(int32_t amount) { bloodNum += amount; }

    void OnCreate() override;
    void OnClick() override;
    void OnFrame() override;
};

}  // namespace wb
