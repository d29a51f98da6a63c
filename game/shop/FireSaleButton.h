#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of the "FireBlend" upgrade.
class FireSaleButton final : public SaleButton {
  public:
    FireSaleButton() : SaleButton(Item::Fire) {}
};

}  // namespace wb
