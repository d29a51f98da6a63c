/*
 * Sells the first skill for stones: the stone counter is found by path, the hero's skills come
 * from a registered field, and BuyOnce receives the exchange to run.
 */
#include "game/shop/Skill1SureButton.h"

#include "game/inventory/CounterPaths.h"
#include "game/inventory/Stones.h"
#include "game/player/PlayerSkill.h"
#include "game/shop/ShopPaths.h"

namespace wb {

Skill1SureButton::Skill1SureButton() : OneOffBuyButton(ShopPaths::Skill1Label, "Skill1") {}

void Skill1SureButton::OnCreate() {
    OneOffBuyButton::OnCreate();
    stoneCounter = FindAt<Stones>(CounterPaths::Stones);
}

void Skill1SureButton::OnClick() {
    if (!stoneCounter || !heroSkills) return;
    // Any nonzero skill1 counts as already owned; the exchange sets it to 1, so a later click
    // reports ownership to BuyOnce.
    BuyOnce(stoneCounter->stones, heroSkills->skill1 != 0.0f, [this](int32_t price) {
        heroSkills->skill1 = 1.0f;
        stoneCounter->stones -= price;
    });
}

}  // namespace wb

using wb::Skill1SureButton;

WB_COMPONENT(Skill1SureButton) {
    type.LooksUp(wb::ShopPaths::Skill1Label).LooksUp(wb::CounterPaths::Stones);
    wb::DescribeBuyButton(type);
    type.Field("heroSkills", &Skill1SureButton::heroSkills);
}
