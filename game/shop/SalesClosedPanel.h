#pragma once

#include "platform/Engine.h"

namespace wb {

// The merchant's talk panel's "BackSales" button: closes the talk and opens the next
// panel (his wares). On a button of any other name it does nothing.
class SalesClosedPanel final : public Component {
  public:
    static constexpr const char* kButtonName = "BackSales";

    Ref<GameObject> dialogPanel;
    Ref<GameObject> nextPanel;

    void OnClick() override;
};

}  // namespace wb
