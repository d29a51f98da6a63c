#pragma once

#include "platform/Engine.h"

namespace wb {

// Leaves the level for the menu. Game time runs again first: the menu's Play waits in game
// time and would never start at time scale 0.
class LeaveGame final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
