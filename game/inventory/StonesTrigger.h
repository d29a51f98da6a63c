#pragma once

#include "platform/Engine.h"

namespace wb {

class Stones;

// A stone pickup: the hero walking in takes its stones and leaves a small effect.
class StonesTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = "UI Root/Camera/Anchor-TopRight/Panel/Stones";

    TemplateRef pickupEffect;
    Ref<Stones> stoneCounter;
    int32_t amount = 1;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
