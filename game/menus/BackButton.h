#pragma once

#include "platform/Engine.h"

namespace wb {

// Back from the settings sub-panel to the pause panel; the game stays stopped, whatever
// the sub-panel did to the time scale.
class BackButton final : public Component {
  public:
    Ref<GameObject> pausePanel;
    Ref<GameObject> installPanel;

    void OnClick() override;
};

}  // namespace wb
