/*
 * Finds the panel's NumLabel by path and applies the button's rule to it on creation, click and
 * frame.
 */
#include "game/shop/QuantityButton.h"

namespace wb {

void QuantityButton::OnCreate() {
    if (GameObject* found = engine().Find(labelPath_)) {
        // If no object lies at the path, quantityLabel stays unset and each later action skips it.
        quantityLabel = Ref<NumLabel>(found->GetComponent<NumLabel>());
    }
    if (rule_ == Rule::HoldOne || rule_ == Rule::HoldOneEveryFrame) HoldAtOne();
}

void QuantityButton::OnClick() {
    switch (rule_) {
        case Rule::Plus:
            if (quantityLabel) quantityLabel->NumAdd(1);
            break;
        case Rule::Minus:
            if (quantityLabel) quantityLabel->NumAdd(-1);
            break;
        case Rule::HoldOne:
        case Rule::HoldOneEveryFrame:
            HoldAtOne();
            break;
    }
}

void QuantityButton::OnFrame() {
    if (rule_ == Rule::HoldOneEveryFrame) HoldAtOne();
}

void QuantityButton::HoldAtOne() {
    // Sets only the quantity; the prices stay as they are.
    if (quantityLabel) quantityLabel->quantity = 1;
}

}  // namespace wb
