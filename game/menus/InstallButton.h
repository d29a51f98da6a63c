#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens the settings sub-panel from the pause panel and tells every object that the game
// is paused (no object has to answer).
class InstallButton final : public Component {
  public:
    Ref<GameObject> pausePanel;
    Ref<GameObject> installPanel;

    void OnClick() override;
};

}  // namespace wb
