#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers No to the reset question: back to the options.
class NoResetMenu final : public Component {
  public:
    Ref<GameObject> optionsPanel;
    Ref<GameObject> resetDialog;

    void OnClick() override;
};

}  // namespace wb
