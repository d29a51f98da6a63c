/*
 * Draws the hero's power as a bar and as text, both read afresh each frame from the part found at
 * creation.
 */
#include "game/hud/PowerUI.h"

#include "game/core/Tags.h"
#include "game/hud/HudNumber.h"
#include "game/player/PlayerPower.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace wb {

void PowerUI::OnCreate() {
    barSprite = Ref<Sprite>(GetComponent<Sprite>());
    valueLabel = Ref<Label>(gameObject().GetComponentInChildren<Label>());
    // The bar starts full and stays so if no hero power is found.
    if (barSprite) barSprite->fillAmount = 1.0f;
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroPower = Ref<PlayerPower>(found->GetComponent<PlayerPower>());
    }
}

void PowerUI::OnFrame() {
    if (!heroPower) return;
    if (barSprite) barSprite->fillAmount = heroPower->powerPercent;
    if (valueLabel) {
        // The second number is a fixed ceiling shared by all heroes, not a value of this one.
        valueLabel->text =
            HudNumber(heroPower->WholePower()) + "/" + HudNumber(PlayerPower::kPowerCeiling);
    }
}

}  // namespace wb

using wb::PowerUI;

WB_COMPONENT(PowerUI) {}
