#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// Takes one power potion off the order.
class PowernumJianButton final : public QuantityButton {
  public:
    PowernumJianButton() : QuantityButton(ShopPaths::PowerLabel, Rule::Minus) {}
};

}  // namespace wb
