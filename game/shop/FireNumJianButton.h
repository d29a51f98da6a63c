#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The "FireBlend" upgrade is sold one at a time: holds the quantity at 1.
class FireNumJianButton final : public QuantityButton {
  public:
    FireNumJianButton() : QuantityButton(ShopPaths::FireLabel, Rule::HoldOne) {}
};

}  // namespace wb
