/*
 * Prints the hero's playerHealth, the full amount and not what is left of it, afresh every frame.
 */
#include "game/hud/HealthNumLabel.h"

#include "game/hud/StatLabel.h"
#include "game/player/PlayerHealth.h"

namespace wb {

void HealthNumLabel::OnCreate() {
    StatLabel::FindParts(*this, heroHealth);
}

void HealthNumLabel::OnFrame() {
    if (heroHealth) StatLabel::Show(valueLabel, heroHealth->playerHealth);
}

}  // namespace wb

using wb::HealthNumLabel;

WB_COMPONENT(HealthNumLabel) {}
