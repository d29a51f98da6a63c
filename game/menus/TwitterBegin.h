#pragma once

#include "platform/Engine.h"

namespace wb {

// A social button that has nothing to open yet.
class TwitterBegin final : public Component {
  public:
    void OnClick() override {}
};

}  // namespace wb
