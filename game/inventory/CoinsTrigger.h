#pragma once

#include "game/inventory/CounterPaths.h"
#include "platform/Engine.h"

namespace wb {

class CoinsNum;

// A coin pickup: when the hero first walks in it adds its coins, rings, shows "+amount"
// over his head (`popup`) and goes 0.3 s later. It pays once, however often the hero (or
// which of his colliders) enters while its sound plays out.
class CoinsTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = CounterPaths::Coins;

    SoundRef pickupSound;
    TemplateRef popup;
    Ref<CoinsNum> coinCounter;
    int32_t amount = 1;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnFrame() override;

  private:
    Routine DestoryWaitTime();

    bool collected_ = false;
    bool destroyPending_ = false;
};

}  // namespace wb
