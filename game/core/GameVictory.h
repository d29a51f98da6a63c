#pragma once

#include "platform/Engine.h"

namespace wb {

// The final victory screen's button: the menu will ask about the finished game.
class GameVictory final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
