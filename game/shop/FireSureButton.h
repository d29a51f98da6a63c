#pragma once

#include "game/player/PlayerPower.h"
#include "game/shop/ShopPaths.h"
#include "game/shop/UpgradeBuyButton.h"

namespace wb {

// Buys the "FireBlend" upgrade for 100 stones: +150 attack power.
class FireSureButton final : public UpgradeBuyButton {
  public:
    FireSureButton()
        : UpgradeBuyButton(ShopPaths::FireLabel, "FireBlend", &PlayerPower::fireBlend,
                           PlayerPower::kFireBlendBonus) {}
};

}  // namespace wb
