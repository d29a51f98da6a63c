#pragma once

#include "platform/Engine.h"

namespace wb {

class CoinsNum;

// A coin pickup: when the hero walks in it adds its coins, rings, and goes 0.3 s later
// (still collectable meanwhile).
class CoinsTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = "UI Root/Camera/Anchor-TopRight/Panel/Coins";

    SoundRef pickupSound;
    Ref<CoinsNum> coinCounter;
    int32_t amount = 1;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Routine DestoryWaitTime();
};

}  // namespace wb
