#pragma once

#include "game/shop/BuyButton.h"

namespace wb {

class BloodNum;
class CoinsNum;

// Buys the chosen number of health potions for 50 coins each.
class SureBuyButton final : public BuyButton {
  public:
    Ref<BloodNum> bloodCounter;
    Ref<CoinsNum> coinCounter;

    SureBuyButton();
    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
