#pragma once

#include "platform/Engine.h"

namespace wb {

// Closes the help panel and the backdrop.
class CloseHelpButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> helpPanel;

    void OnClick() override;
};

}  // namespace wb
