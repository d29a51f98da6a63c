#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerHealth;
class Sprite;

// The hero's health bar: its fill is the health fraction and its label reads
// "current/full".
class BloodUI final : public Component {
  public:
    Ref<Sprite> barSprite;
    Ref<Label> valueLabel;
    float maxHealthShown = 0.0f;
    float shownValue = 0.0f;
    Ref<GameObject> hero;
    Ref<PlayerHealth> heroHealth;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace wb
