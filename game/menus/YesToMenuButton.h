#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers Yes to the return-to-menu question: the menu opens and runs at full speed.
class YesToMenuButton final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
