#pragma once

#include <functional>

#include "platform/Engine.h"

namespace wb {

// Lets a component elsewhere answer a widget's presses: each widget object has one
// press handler, and setting it replaces the one set before. The handler should hold
// its owner by weak handle (Ref), since the widget may outlive it.
class UiEventListener final : public Component {
  public:
    using PressHandler = std::function<void(GameObject& widget, bool pressed)>;

    PressHandler onPress;

    // The widget's listener, added the first time it is asked for.
    static UiEventListener& Get(GameObject& widget);

    void OnPress(bool pressed) override {
        if (onPress) onPress(gameObject(), pressed);
    }
};

}  // namespace wb
