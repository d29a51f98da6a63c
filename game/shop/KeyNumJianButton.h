#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Takes one key off the order.
class KeyNumJianButton final : public QuantityButton {
  public:
    KeyNumJianButton() : QuantityButton(ShopPaths::KeyLabel, Rule::Minus) {}
};

}  // namespace wb
