#pragma once

#include "platform/Engine.h"

namespace wb {

class PlayerPower;
class Sprite;

// The hero's power bar: its fill is the power fraction.
class PowerUI final : public Component {
  public:
    Ref<Sprite> barSprite;
    Ref<GameObject> hero;
    Ref<PlayerPower> heroPower;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
