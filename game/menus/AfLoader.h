#pragma once

#include "platform/Engine.h"

namespace wb {

// Ends the program from a button or an animation event that the scene binds to Refo.
class AfLoader final : public Component {
  public:
    void Refo() { engine().Quit(); }
};

}  // namespace wb
