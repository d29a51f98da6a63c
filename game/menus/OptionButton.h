#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens the options panel over the backdrop.
class OptionButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> optionsPanel;

    void OnClick() override;
};

}  // namespace wb
