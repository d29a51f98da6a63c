#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers Yes to the reset question: back to the options with the saved game and the
// language choice deleted. The scene stays; the next Play is a new game.
class YesResetMenu final : public Component {
  public:
    Ref<GameObject> optionsPanel;
    Ref<GameObject> resetDialog;

    void OnClick() override;
};

}  // namespace wb
