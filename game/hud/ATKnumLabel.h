#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;

// The attack figure: the hero's attack power.
class ATKnumLabel final : public Component {
  public:
    Ref<Label> valueLabel;
    Ref<GameObject> hero;
    Ref<PlayerPower> heroPower;
    float shownValue = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
