#pragma once

#include "game/shop/QuantityButton.h"
#include "game/shop/ShopPaths.h"

namespace wb {

// The first skill is sold once: holds the quantity at 1, every frame too.
class Skill1NumJianButton final : public QuantityButton {
  public:
    Skill1NumJianButton() : QuantityButton(ShopPaths::Skill1Label, Rule::HoldOneEveryFrame) {}
};

}  // namespace wb
