#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The first skill is sold once: holds the quantity at 1.
class Skill1SalePanel final : public QuantityButton {
  public:
    Skill1SalePanel() : QuantityButton(ShopPaths::Skill1Label, Rule::HoldOne) {}
};

}  // namespace wb
