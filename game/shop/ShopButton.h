#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens a shop panel over the shared backdrop.
class ShopButton final : public Component {
  public:
    Ref<GameObject> shopPanel;
    Ref<GameObject> backdrop;

    void OnClick() override;
};

}  // namespace wb
