#pragma once

#include "game/shop/BuyButton.h"

namespace wb {

class CoinsNum;
class PowerNum;

// Buys the chosen number of power potions for 50 coins each.
class PowerSureBuyButton final : public BuyButton {
  public:
    Ref<PowerNum> powerCounter;
    Ref<CoinsNum> coinCounter;

    PowerSureBuyButton();
    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
