#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;

// The hero's attack power, as the power figure.
class PowerNumLabel final : public Component {
  public:
    Ref<Label> valueLabel;
    Ref<GameObject> hero;
    Ref<PlayerPower> heroPower;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
