#pragma once

#include <array>

#include "platform/Engine.h"

namespace wb {

// What the six item buttons of the merchant's sales panel share: a click opens the
// button's own item panel and closes the five others and both purchase messages.
class SaleButton : public Component {
  public:
    enum class Item { Blood, Power, Key, Fire, Anger, Skill1 };

    Ref<GameObject> bloodPanel;
    Ref<GameObject> powerPanel;
    Ref<GameObject> keyPanel;
    Ref<GameObject> notEnoughMessage;
    Ref<GameObject> ownedMessage;
    Ref<GameObject> firePanel;
    Ref<GameObject> angerPanel;
    Ref<GameObject> skill1Panel;

    void OnClick() override;

  protected:
    explicit SaleButton(Item opens) : opens_(opens) {}

  private:
    Item opens_;
};

// The eight panel fields, registered on each sale button.
template <class Button>
void DescribeSaleButton(ComponentTypeBuilder<Button>& type) {
    using Field = Ref<GameObject> Button::*;
    type.Field("bloodPanel", static_cast<Field>(&SaleButton::bloodPanel))
        .Field("powerPanel", static_cast<Field>(&SaleButton::powerPanel))
        .Field("keyPanel", static_cast<Field>(&SaleButton::keyPanel))
        .Field("notEnoughMessage", static_cast<Field>(&SaleButton::notEnoughMessage))
        .Field("ownedMessage", static_cast<Field>(&SaleButton::ownedMessage))
        .Field("firePanel", static_cast<Field>(&SaleButton::firePanel))
        .Field("angerPanel", static_cast<Field>(&SaleButton::angerPanel))
        .Field("skill1Panel", static_cast<Field>(&SaleButton::skill1Panel));
}

}  // namespace wb
