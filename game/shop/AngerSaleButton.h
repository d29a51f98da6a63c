#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of the "Anger" upgrade.
class AngerSaleButton final : public SaleButton {
  public:
    AngerSaleButton() : SaleButton(Item::Anger) {}
};

}  // namespace wb
