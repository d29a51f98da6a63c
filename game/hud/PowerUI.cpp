#include "game/hud/PowerUI.h"

#include "game/core/Tags.h"
#include "game/player/PlayerPower.h"
#include "platform/ui/Sprite.h"

namespace wb {

void PowerUI::OnCreate() {
    barSprite = Ref<Sprite>(GetComponent<Sprite>());
    if (barSprite) barSprite->fillAmount = 1.0f;
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroPower = Ref<PlayerPower>(found->GetComponent<PlayerPower>());
    }
}

void PowerUI::OnFrame() {
    if (heroPower && barSprite) barSprite->fillAmount = heroPower->powerPercent;
}

}  // namespace wb

using wb::PowerUI;

WB_COMPONENT(PowerUI) {}
