#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// A placeholder: the name of the animation a floating spirit is meant to play.
class GirlAnimation final : public Component {
  public:
    std::string animationName;
};

}  // namespace wb
