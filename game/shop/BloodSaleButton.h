#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of health potions.
class BloodSaleButton final : public SaleButton {
  public:
    BloodSaleButton() : SaleButton(Item::Blood) {}
};

}  // namespace wb
