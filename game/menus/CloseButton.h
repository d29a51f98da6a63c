#pragma once

#include "platform/Engine.h"

namespace wb {

// Closes the options panel and the backdrop.
class CloseButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> optionsPanel;

    void OnClick() override;
};

}  // namespace wb
