#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;

// Gives every action its keys and buttons as the game ships them, and saves that.
class ResetBindingsButton final : public Component {
  public:
    Ref<Label> message;

    void OnClick() override;
};

}  // namespace wb
