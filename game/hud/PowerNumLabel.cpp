/*
 * Prints the hero's playerPower unchanged every frame; without a hero the label keeps its text.
 */
#include "game/hud/PowerNumLabel.h"

#include "game/hud/StatLabel.h"
#include "game/player/PlayerPower.h"

namespace wb {

void PowerNumLabel::OnCreate() {
    StatLabel::FindParts(*this, heroPower);
}

void PowerNumLabel::OnFrame() {
    if (heroPower) StatLabel::Show(valueLabel, heroPower->playerPower);
}

}  // namespace wb

using wb::PowerNumLabel;

WB_COMPONENT(PowerNumLabel) {}
