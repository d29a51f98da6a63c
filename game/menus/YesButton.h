#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers Yes to the quit question: the program ends.
class YesButton final : public Component {
  public:
    void OnClick() override;
};

}  // namespace wb
