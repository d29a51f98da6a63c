/*
 * Runs the purchase shared by the merchant's buy buttons: compare the currency with the panel's
 * price, then either refuse or apply the sale, and reset the order. A refusal only raises a
 * pending flag; the next OnFrame turns it into a routine that hides the message after two seconds.
 */
#include "game/shop/BuyButton.h"

#include "platform/audio/AudioSystem.h"

namespace wb {

namespace {
constexpr double kMessageSeconds = 2.0;
}  // namespace

void BuyButton::OnCreate() {
    quantityLabel = FindAt<NumLabel>(labelPath_);
}

void BuyButton::OnFrame() {
    if (hidePending) {
        StartRoutine(CloseWaitTime());
        hidePending = false;
    }
}

void BuyButton::Sound(const SoundRef& sound) {
    if (sound) engine().system<AudioSystem>().PlayInterface(sound);
}

void BuyButton::RefuseForPrice() {
    Sound(refusalSound);
    if (notEnoughMessage) notEnoughMessage->SetActive(true);
    hidePending = true;
}

void BuyButton::BuyQuantity(int32_t currency, int32_t NumLabel::*price,
                            const std::function<void()>& apply) {
    if (!quantityLabel) return;
    // Exact money is enough: 100 stones buy at a price of 100, 99 do not.
    if (currency < (*quantityLabel).*price) {
        RefuseForPrice();
    } else {
        Sound(purchaseSound);
        apply();
    }
    // Reset only after apply has run, so it can still read the order.
    quantityLabel->quantity = 0;
    (*quantityLabel).*price = 0;
}

Routine BuyButton::CloseWaitTime() {
    co_await Wait(kMessageSeconds);
    if (notEnoughMessage) notEnoughMessage->SetActive(false);
}

void OneOffBuyButton::OnFrame() {
    // Without the base call the not-enough message would never be hidden.
    BuyButton::OnFrame();
    if (ownedHidePending) {
        StartRoutine(VarWaitTime());
        ownedHidePending = false;
    }
}

void OneOffBuyButton::BuyOnce(int32_t stones, bool owned,
                              const std::function<void(int32_t price)>& apply) {
    if (!quantityLabel) return;
    // Must come before the price test: the previous press left stoneCost at 0.
    quantityLabel->OneNum(itemName_);
    if (stones < quantityLabel->stoneCost) {
        RefuseForPrice();
    } else if (owned) {
        Sound(refusalSound);
        if (ownedMessage) ownedMessage->SetActive(true);
        ownedHidePending = true;
    } else {
        Sound(purchaseSound);
        apply(quantityLabel->stoneCost);
    }
    quantityLabel->quantity = 1;
    quantityLabel->stoneCost = 0;
}

Routine OneOffBuyButton::VarWaitTime() {
    co_await Wait(kMessageSeconds);
    if (ownedMessage) ownedMessage->SetActive(false);
}

}  // namespace wb
