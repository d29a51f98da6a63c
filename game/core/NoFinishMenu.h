#pragma once

#include "platform/Engine.h"

namespace wb {

// The end-of-game prompt's No: the prompt stops showing; the saved game stays.
class NoFinishMenu final : public Component {
  public:
    Ref<GameObject> finishPanel;

    void OnClick() override;
};

}  // namespace wb
