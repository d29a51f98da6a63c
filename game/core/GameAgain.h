#pragma once

#include "platform/Engine.h"

namespace wb {

// The defeat panel's play again: the level starts over from what was saved when it was
// entered (nothing is saved here).
class GameAgain final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
