#pragma once

#include "game/shop/BuyButton.h"

namespace wb {

class PlayerSkill;
class Stones;

// Buys the first skill for 500 stones, once.
class Skill1SureButton final : public OneOffBuyButton {
  public:
    Ref<PlayerSkill> heroSkills;
    Ref<Stones> stoneCounter;

    Skill1SureButton();
    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
