#pragma once

#include "game/shop/BuyButton.h"

namespace wb {

class AttackCol;
class PlayerPower;
class Stones;

// What the two upgrades share: bought once with stones, each sets its flag on the hero
// and adds its bonus to the attack power and the current power at once, and the sword
// strikes with the new attack.
class UpgradeBuyButton : public OneOffBuyButton {
  public:
    Ref<PlayerPower> heroPower;
    Ref<AttackCol> weaponHit;
    Ref<Stones> stoneCounter;

    void OnCreate() override;
    void OnClick() override;

  protected:
    UpgradeBuyButton(const char* labelPath, const char* itemName, float PlayerPower::*flag,
                     float bonus)
        : OneOffBuyButton(labelPath, itemName), flag_(flag), bonus_(bonus) {}

  private:
    float PlayerPower::*flag_;
    float bonus_;
};

// The hero references the scene sets on each upgrade button.
template <class Button>
void DescribeUpgradeBuyButton(ComponentTypeBuilder<Button>& type) {
    DescribeBuyButton(type);
    type.Field("heroPower", static_cast<Ref<PlayerPower> Button::*>(&UpgradeBuyButton::heroPower))
        .Field("weaponHit", static_cast<Ref<AttackCol> Button::*>(&UpgradeBuyButton::weaponHit));
}

}  // namespace wb
