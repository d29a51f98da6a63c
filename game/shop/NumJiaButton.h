#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Adds one health potion to the order.
class NumJiaButton final : public QuantityButton {
  public:
    NumJiaButton() : QuantityButton(ShopPaths::BloodLabel, Rule::Plus) {}
};

}  // namespace wb
