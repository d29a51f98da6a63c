#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens the game's page in the store.
class RateUsBegin final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
