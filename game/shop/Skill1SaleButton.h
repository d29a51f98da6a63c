#pragma once

#include "game/shop/SaleButton.h"

namespace wb {

// Opens the item panel of the first skill.
class Skill1SaleButton final : public SaleButton {
  public:
    Skill1SaleButton() : SaleButton(Item::Skill1) {}
};

}  // namespace wb
