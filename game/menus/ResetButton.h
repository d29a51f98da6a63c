#pragma once

#include "platform/Engine.h"

namespace wb {

// Asks whether to delete the saved game, over the backdrop.
class ResetButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> resetDialog;

    void OnClick() override;
};

}  // namespace wb
