/*
 * Shows half of the hero's playerPower, as there is no separate defence value here: a power of 75
 * prints "37.5".
 */
#include "game/hud/DEFNumLabel.h"

#include "game/hud/StatLabel.h"
#include "game/player/PlayerPower.h"

namespace wb {

void DEFNumLabel::OnCreate() {
    StatLabel::FindParts(*this, heroPower);
}

void DEFNumLabel::OnFrame() {
    if (!heroPower) return;
    shownValue = heroPower->playerPower * 0.5f;
    StatLabel::Show(valueLabel, shownValue);
}

}  // namespace wb

using wb::DEFNumLabel;

WB_COMPONENT(DEFNumLabel) {}
