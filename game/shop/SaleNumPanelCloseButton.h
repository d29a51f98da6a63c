#pragma once

#include "platform/Engine.h"

namespace wb {

// Closes an item panel; its quantity and prices stay as they were.
class SaleNumPanelCloseButton final : public Component {
  public:
    Ref<GameObject> panelToClose;

    void OnClick() override {
        if (panelToClose) panelToClose->SetActive(false);
    }
};

}  // namespace wb
