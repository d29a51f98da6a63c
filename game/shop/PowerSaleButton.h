#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of power potions.
class PowerSaleButton final : public SaleButton {
  public:
    PowerSaleButton() : SaleButton(Item::Power) {}
};

}  // namespace wb
