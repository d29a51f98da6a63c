#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The "Anger" upgrade is sold one at a time: holds the quantity at 1.
class AngerNumJianButton final : public QuantityButton {
  public:
    AngerNumJianButton() : QuantityButton(ShopPaths::AngerLabel, Rule::HoldOne) {}
};

}  // namespace wb
