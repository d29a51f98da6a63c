#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The "Anger" upgrade is sold one at a time: holds the quantity at 1, every frame too.
class AngerNumJiaButton final : public QuantityButton {
  public:
    AngerNumJiaButton() : QuantityButton(ShopPaths::AngerLabel, Rule::HoldOneEveryFrame) {}
};

}  // namespace wb
