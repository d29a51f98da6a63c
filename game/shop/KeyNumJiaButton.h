#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Adds one key to the order.
class KeyNumJiaButton final : public QuantityButton {
  public:
    KeyNumJiaButton() : QuantityButton(ShopPaths::KeyLabel, Rule::Plus) {}
};

}  // namespace wb
