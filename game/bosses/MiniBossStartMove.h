#pragma once

#include "platform/Engine.h"

namespace wb {

class MiniBossAI;
class Collider;

// The sphere that wakes the mini-boss when the hero walks into it, once.
class MiniBossStartMove final : public Component {
  public:
    SoundRef wakeSound;  // the roar it wakes with

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Ref<Collider> startTrigger;
    Ref<GameObject> bossTransform;
    Ref<MiniBossAI> miniBossAI;
};

}  // namespace wb
