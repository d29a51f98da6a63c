#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;
class Sprite;

// The hero's power bar: its fill is the power fraction and its label, when it has one,
// reads "current/100".
class PowerUI final : public Component {
  public:
    Ref<Sprite> barSprite;
    Ref<Label> valueLabel;
    Ref<GameObject> hero;
    Ref<PlayerPower> heroPower;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
