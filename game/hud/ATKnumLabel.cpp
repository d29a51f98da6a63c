/*
 * Copies the hero's playerPower into shownValue each frame and prints it; without a hero the label
 * keeps its text.
 */
#include "game/hud/ATKnumLabel.h"

#include "game/hud/StatLabel.h"
#include "game/player/PlayerPower.h"

namespace wb {

void ATKnumLabel::OnCreate() {
    StatLabel::FindParts(*this, heroPower);
}

void ATKnumLabel::OnFrame() {
    if (!heroPower) return;
    shownValue = heroPower->playerPower;
    StatLabel::Show(valueLabel, shownValue);
}

}  // namespace wb

using wb::ATKnumLabel;

WB_COMPONENT(ATKnumLabel) {}
