#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Takes one health potion off the order.
class NumjianButton final : public QuantityButton {
  public:
    NumjianButton() : QuantityButton(ShopPaths::BloodLabel, Rule::Minus) {}
};

}  // namespace wb
