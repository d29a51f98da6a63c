#pragma once

#include "platform/Engine.h"

namespace wb {

// In the menu: shows the end-of-game prompt while the final victory is unanswered.
class FinishCheck final : public Component {
  public:
    Ref<GameObject> finishPanel;

    void OnStart() override;
};

}  // namespace wb
