#pragma once

#include "game/inventory/CounterPaths.h"
#include "platform/Engine.h"

namespace wb {

class Stones;

// A stone pickup: the hero walking in takes its stones and leaves a small effect, once,
// even when two of his colliders enter in the same frame; he hears `pickupSound` and sees
// "+amount" over his head (`popup`).
class StonesTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = CounterPaths::Stones;

    TemplateRef pickupEffect;
    SoundRef pickupSound;
    TemplateRef popup;
    Ref<Stones> stoneCounter;
    int32_t amount = 1;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool collected_ = false;
};

}  // namespace wb
