#pragma once

#include "platform/Engine.h"

namespace wb {

class BossAI;
class Collider;

// The sphere that wakes the boss when the hero walks into it, once.
class BossStartMove final : public Component {
  public:
    SoundRef wakeSound;  // the roar it wakes with

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Ref<Collider> startTrigger;
    Ref<GameObject> bossTransform;
    Ref<BossAI> bossAI;
};

}  // namespace wb
