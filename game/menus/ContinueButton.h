#pragma once

#include "platform/Engine.h"

namespace wb {

// Leaves the pause panel: the controls come back and game time runs again.
class ContinueButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> pausePanel;
    Ref<GameObject> gameHud;

    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
