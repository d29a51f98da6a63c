#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

class Label;
class PlayerPower;
class PlayerSkill;

// The price on one of the merchant's item buttons, so the row of wares says what each costs
// before a click: the `cost` row (the currency's icon and the `figure`) shows the price of
// one, and for a one-off item ("FireBlend", "Anger", "Skill1") the `owned` line replaces it
// once the hero has it. The hero is the scene's "PlayerNinja".
class ShopPriceTag final : public Component {
  public:
    std::string item;  // HealthPotion, PowerPotion, Key, FireBlend, Anger, Skill1
    Ref<GameObject> cost;
    Ref<Label> figure;
    Ref<GameObject> owned;

    // What one of `item` costs, in its own currency (coins for potions, stones otherwise).
    static int32_t PriceOf(const std::string& item);
    bool IsOwned() const;

    void OnStart() override;
    void OnFrame() override;

  private:
    Ref<PlayerPower> heroPower_;
    Ref<PlayerSkill> heroSkills_;
};

}  // namespace wb
