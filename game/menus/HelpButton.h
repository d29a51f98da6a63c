#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens the help panel over the backdrop.
class HelpButton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> helpPanel;

    void OnClick() override;
};

}  // namespace wb
