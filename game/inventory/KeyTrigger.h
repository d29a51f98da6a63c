#pragma once

#include "game/inventory/CounterPaths.h"
#include "platform/Engine.h"

namespace wb {

class KeyNum;

// A key pickup: the hero walking in takes exactly one key, once, even when two of his
// colliders enter in the same frame; he hears `pickupSound` and sees the key over his head
// (`popup`).
class KeyTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = CounterPaths::Key;

    Ref<KeyNum> keyCounter;
    SoundRef pickupSound;
    TemplateRef popup;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool collected_ = false;
};

}  // namespace wb
