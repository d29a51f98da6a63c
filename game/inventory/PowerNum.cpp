/*
 * Ties one potion button to the hero's power: PotionButton runs the count, label and cooldown, and
 * a click raises realPower.
 */
#include "game/inventory/PowerNum.h"

#include "game/core/SaveKeys.h"
#include "game/core/Tags.h"
#include "game/inventory/PotionButton.h"
#include "game/player/PlayerPower.h"
#include "platform/SavedGame.h"

namespace wb {

void PowerNum::OnCreate() {
    PotionButton::Create(*this, powerNum);
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroPower = Ref<PlayerPower>(found->GetComponent<PlayerPower>());
    }
    // Read after Create, which has already put the earlier count on the label; OnFrame writes the
    // saved one.
    engine().system<SavedGame>().ReadCount(SaveKeys::PowerNum, powerNum);
    // Keeps an empty button from taking touches before the first OnFrame applies the same rule.
    if (powerNum <= 0) PotionButton::SetTouchable(buttonCollider, false);
}

void PowerNum::OnClick() {
    PotionButton::StartCooldown(*this, powerNum);
    if (heroPower) heroPower->realPower += powerAmount;
}

void PowerNum::OnFrame() {
    PotionButton::Frame(*this, powerNum);
}

}  // namespace wb

using wb::PowerNum;

WB_COMPONENT(PowerNum) {
    type.Field("powerNum", &PowerNum::powerNum)
        .Field("powerAmount", &PowerNum::powerAmount)
        .Field("drinkSound", &PowerNum::drinkSound);
}
