#include "game/hud/BloodUI.h"

#include "game/core/Tags.h"
#include "game/hud/HudNumber.h"
#include "game/player/PlayerHealth.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace wb {

void BloodUI::OnCreate() {
    barSprite = Ref<Sprite>(GetComponent<Sprite>());
    valueLabel = Ref<Label>(gameObject().GetComponentInChildren<Label>());
    if (barSprite) barSprite->fillAmount = 1.0f;
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroHealth = Ref<PlayerHealth>(found->GetComponent<PlayerHealth>());
    }
}

void BloodUI::OnStart() {
    if (heroHealth) maxHealthShown = heroHealth->playerHealth;
}

void BloodUI::OnFrame() {
    if (!heroHealth) return;
    // Read again each frame: the hero's saved full health arrives when the hero starts,
    // which may come after this bar's start when the scene lists the display first.
    maxHealthShown = heroHealth->playerHealth;
    if (barSprite) barSprite->fillAmount = heroHealth->bloodPercent;
    // From the whole health itself: the fraction times full health comes back in floats
    // a hair short (53 of 100 as 52.99...), which truncation would show as 52.
    shownValue = heroHealth->WholeHealth();
    if (valueLabel) {
        valueLabel->text = HudNumber(shownValue) + "/" + HudNumber(maxHealthShown);
    }
}

}  // namespace wb

using wb::BloodUI;

WB_COMPONENT(BloodUI) {}
