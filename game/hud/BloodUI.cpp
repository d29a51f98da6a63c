#include "game/hud/BloodUI.h"

#include <cmath>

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
    // Full health does not change during a scene: one reading serves.
    if (heroHealth) maxHealthShown = heroHealth->playerHealth;
}

void BloodUI::OnFrame() {
    if (!heroHealth) return;
    if (barSprite) barSprite->fillAmount = heroHealth->bloodPercent;
    shownValue = heroHealth->bloodPercent * maxHealthShown;
    if (valueLabel) {
        valueLabel->text = std::to_string(static_cast<int64_t>(std::trunc(shownValue))) + "/" +
                           HudNumber(maxHealthShown);
    }
}

}  // namespace wb

using wb::BloodUI;

WB_COMPONENT(BloodUI) {}
