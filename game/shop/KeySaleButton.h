#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of keys.
class KeySaleButton final : public SaleButton {
  public:
    KeySaleButton() : SaleButton(Item::Key) {}
};

}  // namespace wb
