#pragma once

#include "platform/Engine.h"

namespace wb {

// Keeps the game at 60 frames per second with the screen always on.
class AndroidSystemControl final : public Component {
  public:
    void OnStart() override;
};

}  // namespace wb
