#pragma once

#include "platform/Engine.h"

namespace wb {

// The end-of-game prompt's Yes: wipes the saved game and the language choice, so the
// next Play is a new game.
class YesFinishMenu final : public Component {
  public:
    Ref<GameObject> finishPanel;

    void OnClick() override;
};

}  // namespace wb
