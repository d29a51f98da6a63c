#pragma once

#include "platform/Engine.h"

namespace wb {

// The credits scene: shown for 40 seconds, then back to the menu.
class CreditsMenu final : public Component {
  public:
    static constexpr float kShowSeconds = 40.0f;

    void OnStart() override;

  private:
    Routine LoadLevelMenu();
};

}  // namespace wb
