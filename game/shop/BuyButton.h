#pragma once

#include <functional>

#include "game/shop/NumLabel.h"
#include "platform/Engine.h"

namespace wb {

// What every buy button of the merchant's item panels shares: its panel's price model,
// found by path when created, and the not-enough message, shown for 2 seconds when the
// currency does not cover the price. A refusal changes no counter and no flag; the
// panel's order is reset either way.
class BuyButton : public Component {
  public:
    Ref<GameObject> notEnoughMessage;
    Ref<NumLabel> quantityLabel;
    bool hidePending = false;
    // Heard as the sale goes through, and when it is refused (too little, or owned).
    SoundRef purchaseSound{"Purchase"};
    SoundRef refusalSound{"Refusal"};

    void OnCreate() override;
    void OnFrame() override;

  protected:
    explicit BuyButton(const char* labelPath) : labelPath_(labelPath) {}

    // Potions and keys: the price is the total the panel's buttons built up in `price`
    // (coinCost or stoneCost); `apply` adds the items and takes the currency.
    void BuyQuantity(int32_t currency, int32_t NumLabel::*price,
                     const std::function<void()>& apply);
    void RefuseForPrice();
    void Sound(const SoundRef& sound);

    // Finds the component of type T at `path`.
    template <class T>
    Ref<T> FindAt(const char* path) {
        GameObject* found = engine().Find(path);
        return Ref<T>(found ? found->GetComponent<T>() : nullptr);
    }

  private:
    Routine CloseWaitTime();

    const char* labelPath_;
};

// What the three one-off items add: the already-owned message, also shown for 2 seconds.
// The price test comes first, so an owner short of stones hears he is short.
class OneOffBuyButton : public BuyButton {
  public:
    Ref<GameObject> ownedMessage;
    bool ownedHidePending = false;

    void OnFrame() override;

  protected:
    OneOffBuyButton(const char* labelPath, const char* itemName)
        : BuyButton(labelPath), itemName_(itemName) {}

    // Prices the item, then sells it once: `apply` switches it on and takes the stones.
    void BuyOnce(int32_t stones, bool owned, const std::function<void(int32_t price)>& apply);

  private:
    Routine VarWaitTime();

    const char* itemName_;
};

// The scene-set message fields, registered on each buy button.
template <class Button>
void DescribeBuyButton(ComponentTypeBuilder<Button>& type) {
    type.Field("notEnoughMessage",
               static_cast<Ref<GameObject> Button::*>(&BuyButton::notEnoughMessage))
        .Field("purchaseSound", static_cast<SoundRef Button::*>(&BuyButton::purchaseSound))
        .Field("refusalSound", static_cast<SoundRef Button::*>(&BuyButton::refusalSound));
    if constexpr (std::is_base_of_v<OneOffBuyButton, Button>) {
        type.Field("ownedMessage",
                   static_cast<Ref<GameObject> Button::*>(&OneOffBuyButton::ownedMessage));
    }
}

}  // namespace wb
