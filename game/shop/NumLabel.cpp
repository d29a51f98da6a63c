/*
 * Moves a panel's quantity and its two costs together, and brings negative values back to zero
 * once a frame.
 */
#include "game/shop/NumLabel.h"

#include <string>

#include "platform/ui/Label.h"

namespace wb {

void NumLabel::NumAdd(int32_t delta) {
    quantity += delta;
    // From zero, a delta of -1 leaves -1, -50 and -100 until OnFrame resets each to 0.
    coinCost += kCoinsPerUnit * delta;
    stoneCost += kStonesPerUnit * delta;
}

int32_t NumLabel::OneOffPrice(std::string_view itemName) {
    if (itemName == "FireBlend") return 100;
    if (itemName == "Anger") return 250;
    if (itemName == "Skill1") return 500;
    return 0;
}

void NumLabel::OneNum(std::string_view itemName) {
    // Assigned, not added, so a second call for "Anger" leaves 250 rather than 500.
    if (const int32_t price = OneOffPrice(itemName)) stoneCost = price;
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
