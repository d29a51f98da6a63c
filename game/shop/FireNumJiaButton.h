#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The "FireBlend" upgrade is sold one at a time: holds the quantity at 1.
class FireNumJiaButton final : public QuantityButton {
  public:
    FireNumJiaButton() : QuantityButton(ShopPaths::FireLabel, Rule::HoldOne) {}
};

}  // namespace wb
