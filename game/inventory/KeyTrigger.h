#pragma once

#include "platform/Engine.h"

namespace wb {

class KeyNum;

// A key pickup: the hero walking in takes exactly one key.
class KeyTrigger final : public Component {
  public:
    static constexpr const char* kCounterPath = "UI Root/Camera/Anchor-TopRight/Panel/Key";

    Ref<KeyNum> keyCounter;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
