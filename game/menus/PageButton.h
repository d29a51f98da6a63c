#pragma once

#include "platform/Engine.h"

namespace wb {

// Moves between two pages of a menu: hides one and shows the other.
class PageButton final : public Component {
  public:
    Ref<GameObject> show;
    Ref<GameObject> hide;

    void OnClick() override;
};

}  // namespace wb
