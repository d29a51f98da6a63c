#pragma once

#include "game/player/PlayerPower.h"
#include "game/shop/ShopPaths.h"
#include "game/shop/UpgradeBuyButton.h"

namespace wb {

// Buys the "Anger" upgrade (the hero's red core) for 250 stones: +350 attack power.
class AngerSureButton final : public UpgradeBuyButton {
  public:
    AngerSureButton()
        : UpgradeBuyButton(ShopPaths::AngerLabel, "Anger", &PlayerPower::redCore,
                           PlayerPower::kRedCoreBonus) {}
};

}  // namespace wb
