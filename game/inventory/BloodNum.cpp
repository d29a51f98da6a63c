/*
 * Ties one potion button to the hero's health: PotionButton runs the count, label and cooldown,
 * and a click adds the healing.
 */
#include "game/inventory/BloodNum.h"

#include "game/core/SaveKeys.h"
#include "game/core/Tags.h"
#include "game/inventory/PotionButton.h"
#include "game/player/PlayerHealth.h"
#include "platform/SavedGame.h"

namespace wb {

void BloodNum::OnCreate() {
    PotionButton::Create(*this, bloodNum);
    if (GameObject* found = engine().FindWithTag(Tags::player)) {
        hero = Ref<GameObject>(found);
        heroHealth = Ref<PlayerHealth>(found->GetComponent<PlayerHealth>());
    }
    // Create has already shown the count held before this read; the saved one reaches the label
    // when OnFrame next runs.
    engine().system<SavedGame>().ReadCount(SaveKeys::BloodNum, bloodNum);
    if (bloodNum <= 0) PotionButton::SetTouchable(buttonCollider, false);
}

void BloodNum::OnClick() {
    // The count goes by reference, so a click with 3 held leaves 2.
    PotionButton::StartCooldown(*this, bloodNum);
    if (heroHealth) heroHealth->TakeBlood(healAmount);
}

void BloodNum::OnFrame() {
    PotionButton::Frame(*this, bloodNum);
}

}  // namespace wb

using wb::BloodNum;

WB_COMPONENT(BloodNum) {
    type.Field("bloodNum", &BloodNum::bloodNum)
        .Field("healAmount", &BloodNum::healAmount)
        .Field("drinkSound", &BloodNum::drinkSound);
}
