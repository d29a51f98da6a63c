#pragma once

#include "platform/Engine.h"

namespace wb {

// Asks whether to return to the menu.
class LeaveButton final : public Component {
  public:
    Ref<GameObject> toMenuDialog;
    Ref<GameObject> leavePanel;

    void OnClick() override;
};

}  // namespace wb
