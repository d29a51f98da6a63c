#pragma once

#include <functional>

#include "platform/Engine.h"

namespace wb {

class Sprite;

// A value 0..1 set by dragging across its object's touch area: the pointer's x over the
// object's rectangle, from its left edge (0) to its right edge (1). A foreground sprite, if
// given, shows the value as its fill amount.
class Slider final : public Component {
  public:
    float value = 1.0f;
    Ref<Sprite> foreground;
    // Called when a drag (or SetValue) changes the value.
    std::function<void(float)> onChange;

    void SetValue(float newValue);
    // Follows a pointer at canvas x (UiSystem calls this while one drags it).
    void DragTo(float canvasX);
    // Keeps the value within 0..1 and the foreground's fill on it; every frame, and at once
    // when the activation call shows the slider.
    void Refresh();

    void OnGui() override { Refresh(); }
};

}  // namespace wb
