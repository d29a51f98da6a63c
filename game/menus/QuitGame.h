#pragma once

#include "platform/Engine.h"

namespace wb {

// Asks whether to quit, over the backdrop.
class QuitGame final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> quitDialog;

    void OnClick() override;
};

}  // namespace wb
