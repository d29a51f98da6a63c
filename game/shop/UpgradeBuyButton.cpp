/*
 * Sells a one-off hero upgrade for stones, using a member pointer to choose which PlayerPower flag
 * marks it as owned.
 */
#include "game/shop/UpgradeBuyButton.h"

#include "game/inventory/CounterPaths.h"
#include "game/inventory/Stones.h"
#include "game/player/AttackCol.h"
#include "game/player/PlayerPower.h"

namespace wb {

void UpgradeBuyButton::OnCreate() {
    OneOffBuyButton::OnCreate();
    stoneCounter = FindAt<Stones>(CounterPaths::Stones);
}

void UpgradeBuyButton::OnClick() {
    if (!stoneCounter || !heroPower) return;
    BuyOnce(stoneCounter->stones, (*heroPower).*flag_ != 0.0f, [this](int32_t price) {
        (*heroPower).*flag_ = 1.0f;
        heroPower->playerPower += bonus_;
        heroPower->realPower += bonus_;
        // Must follow the bonus, since damage copies the raised playerPower; weaponHit may be
        // unset.
        if (weaponHit) weaponHit->damage = heroPower->playerPower;
        stoneCounter->StonesNumAdd(-price);
    });
}

}  // namespace wb
