#pragma once

#include "platform/Engine.h"

namespace wb {

// Placed on a dialog page: while the page is open, the music ducks under the voices and
// sounds so the page reads in quiet.
class MusicDuck final : public Component {
  public:
    void OnEnable() override;
};

}  // namespace wb
