/*
 * Keeps an item panel's quantity and its two running prices, which the quantity buttons change and
 * the buy buttons read.
 */
#include "game/shop/NumLabel.h"

#include <string>

#include "platform/ui/Label.h"

namespace wb {

void NumLabel::NumAdd(int32_t delta) {
    // All three move together: from zero, a delta of 3 gives quantity 3, 150 coins and 300 stones.
    quantity += delta;
    coinCost += kCoinsPerUnit * delta;
    stoneCost += kStonesPerUnit * delta;
}

void NumLabel::OneNum(std::string_view itemName) {
    // Replaces the stone price without touching the quantity or the coin price.
    if (itemName == "FireBlend") stoneCost = 100;
    if (itemName == "Anger") stoneCost = 250;
    if (itemName == "Skill1") stoneCost = 500;
}

void NumLabel::OnCreate() {
    textLabel = Ref<Label>(GetComponent<Label>());
    quantity = 0;
    coinCost = 0;
    stoneCost = 0;
}

void NumLabel::OnFrame() {
    // The label shows what the buttons asked for, a minus included, for this one frame.
    if (textLabel) textLabel->text = std::to_string(quantity);
    // Clamping comes after the text is set.
    if (quantity < 0) quantity = 0;
    if (coinCost < 0) coinCost = 0;
    if (stoneCost < 0) stoneCost = 0;
}

}  // namespace wb

using wb::NumLabel;

WB_COMPONENT(NumLabel) {
    type.Field("quantity", &NumLabel::quantity)
        .Field("coinCost", &NumLabel::coinCost)
        .Field("stoneCost", &NumLabel::stoneCost);
}
