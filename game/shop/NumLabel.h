#pragma once

#include <string_view>

#include "platform/Engine.h"

namespace wb {

class Label;

// One item panel's price model: the units chosen and what they cost in coins and in
// stones. Every unit costs 50 coins or 100 stones, whichever the buy button charges; the
// one-off items have fixed stone prices. Shows the quantity every frame.
class NumLabel final : public Component {
  public:
    static constexpr int32_t kCoinsPerUnit = 50;
    static constexpr int32_t kStonesPerUnit = 100;

    Ref<Label> textLabel;
    int32_t quantity = 0;
    int32_t coinCost = 0;
    int32_t stoneCost = 0;

    // The fixed stone price of a one-off item ("FireBlend" 100, "Anger" 250, "Skill1" 500);
    // 0 for anything else.
    static int32_t OneOffPrice(std::string_view itemName);

    void NumAdd(int32_t delta);
    // Sets the stone price of a one-off item: "FireBlend", "Anger" or "Skill1"; any other
    // name changes nothing.
    void OneNum(std::string_view itemName);

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
