#pragma once

#include "platform/Engine.h"

namespace wb {

// The menu's Credits button: opens the credits scene, which returns by itself.
class CreditsButton final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
