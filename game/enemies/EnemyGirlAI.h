#pragma once

#include "platform/Engine.h"

namespace wb {

// A placeholder for a floating spirit: it holds its state and values but does nothing
// with them yet.
class EnemyGirlAI final : public Component {
  public:
    enum class GirlState : int32_t {
        idle = 0,
        fly = 1,
        move = 2,
        attack1 = 3,
        attack2 = 4,
        dead = 5,
        think = 6,
    };

    float girlValueOne = 0.0f;
    float girlValueTwo = 0.0f;
    GirlState girlState = GirlState::idle;

    void OnCreate() override;
    void OnFrame() override {}

    void Idle() {}
    void Fly() {}
    void Move() {}
    void Attack1() {}
    void Attack2() {}
    void Dead() {}
    void Think() {}

  private:
    Ref<GameObject> playerTransform;
};

}  // namespace wb
