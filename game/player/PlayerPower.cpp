/*
 * Loads the hero's power values at start, adds the bonuses of owned upgrades and hands the attack
 * power to the sword. From then on each frame regains current power, caps it and updates the
 * fraction and the upgrade effects. The sword's damage must be computed last in OnStart, since it
 * needs the total with bonuses.
 */
#include "game/player/PlayerPower.h"

#include <algorithm>
#include <cmath>

#include "game/core/SaveKeys.h"
#include "game/player/AttackCol.h"
#include "platform/SavedGame.h"

namespace wb {

namespace {
// The sword's scene damage includes a base the hero's power replaces.
constexpr float kSwordBaseDamage = 20.0f;

}  // namespace

void PlayerPower::OnStart() {
    const SavedGame& saved = engine().system<SavedGame>();
    saved.ReadFloat(SaveKeys::PlayerPower, playerPower);
    saved.ReadFloat(SaveKeys::RealPower, realPower);
    saved.ReadFloat(SaveKeys::PowerPercent, powerPercent);
    saved.ReadFloat(SaveKeys::ReplySpeed, replySpeed);
    saved.ReadFloat(SaveKeys::FireBlend, fireBlend);
    saved.ReadFloat(SaveKeys::RedCore, redCore);
    // The saved values are without the bonuses; each owned upgrade counts once again.
    if (fireBlend == 1.0f) {
        playerPower += kFireBlendBonus;
        realPower += kFireBlendBonus;
    }
    if (redCore == 1.0f) {
        playerPower += kRedCoreBonus;
        realPower += kRedCoreBonus;
    }
    // Swaps the base for the hero's power and keeps the scene's surplus: damage 25 with power 170
    // becomes (25 - 20) + 170 = 175.
    if (weaponHit) weaponHit->damage = (weaponHit->damage - kSwordBaseDamage) + playerPower;
}

float PlayerPower::WholePower() const {
    return std::clamp(std::trunc(realPower), 0.0f, kPowerCeiling);
}

void PlayerPower::OnFrame() {
    const float regained = replySpeed * engine().time().deltaTime();
    if (realPower <= 0.0f) {
        // Overspent power restarts from 0 with no debt to work off: -30 at speed 5 in a 0.1 s
        // frame becomes 0.5.
        realPower = 0.0f + regained;
    } else if (realPower < kPowerCeiling) {
        realPower += regained;
    }
    // Caps the upgrade bonus as well: 100 + 150 is 250 after OnStart and 100 after the first
    // frame.
    if (realPower >= kPowerCeiling) realPower = kPowerCeiling;
    powerPercent = WholePower() / kPowerCeiling;
    if (fireBlendEffect) fireBlendEffect->SetActive(fireBlend != 0.0f);
    if (redCoreEffect) redCoreEffect->SetActive(redCore != 0.0f);
}

}  // namespace wb

using wb::PlayerPower;

WB_COMPONENT(PlayerPower) {
    type.Field("playerPower", &PlayerPower::playerPower)
        .Field("realPower", &PlayerPower::realPower)
        .Field("powerPercent", &PlayerPower::powerPercent)
        .Field("replySpeed", &PlayerPower::replySpeed)
        .Field("fireBlend", &PlayerPower::fireBlend)
        .Field("fireBlendEffect", &PlayerPower::fireBlendEffect)
        .Field("redCore", &PlayerPower::redCore)
        .Field("redCoreEffect", &PlayerPower::redCoreEffect)
        .Field("weaponHit", &PlayerPower::weaponHit);
}
