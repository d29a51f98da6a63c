#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Adds one power potion to the order.
class PowerNumJiaButton final : public QuantityButton {
  public:
    PowerNumJiaButton() : QuantityButton(ShopPaths::PowerLabel, Rule::Plus) {}
};

}  // namespace wb
