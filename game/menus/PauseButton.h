#pragma once

#include "platform/Engine.h"

namespace wb {

// The pause button of a level: game time stops, the pause panel opens over the backdrop
// and the in-game controls hide.
class PauseButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> pausePanel;
    Ref<GameObject> gameHud;

    void OnCreate() override;
    void OnClick() override;
    void PauseGame();
};

}  // namespace wb
