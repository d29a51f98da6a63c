/*
 * Declares a label component that keeps references to its own text and to the hero's health.
 */
#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerHealth;

// The hero's full health.
class HealthNumLabel final : public Component {
  public:
    Ref<Label> valueLabel;
    Ref<PlayerHealth> heroHealth;
    Ref<GameObject> hero;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
