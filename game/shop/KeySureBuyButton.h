#pragma once

#include "game/shop/BuyButton.h"

namespace wb {

class KeyNum;
class Stones;

// Buys the chosen number of keys for 100 stones each.
class KeySureBuyButton final : public BuyButton {
  public:
    Ref<KeyNum> keyCounter;
    Ref<Stones> stoneCounter;

    KeySureBuyButton();
    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
