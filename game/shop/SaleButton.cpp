/*
 * Shows one item panel and hides the rest on a click.
 */
#include "game/shop/SaleButton.h"

namespace wb {

namespace {
void Switch(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void SaleButton::OnClick() {
    // The table holds pointers to the fields, so no Ref is copied. With opens_ at Item::Key, only
    // keyPanel gets true; unset panels are skipped by Switch.
    const std::array<std::pair<Item, const Ref<GameObject>*>, 6> panels = {{
        {Item::Blood, &bloodPanel},
        {Item::Power, &powerPanel},
        {Item::Key, &keyPanel},
        {Item::Fire, &firePanel},
        {Item::Anger, &angerPanel},
        {Item::Skill1, &skill1Panel},
    }};
    for (const auto& [item, panel] : panels) Switch(*panel, item == opens_);
    Switch(notEnoughMessage, false);
    Switch(ownedMessage, false);
}

}  // namespace wb
