#pragma once

#include "game/bosses/Opponent.h"
#include "platform/Engine.h"

namespace wb {

class Animator;
class BossHealth;

// The mini-boss's mind: the boss's twin with a shorter ring attack and no description
// panel, so it never touches the time scale.
class MiniBossAI final : public Component {
  public:
    static constexpr float kRingReach = 3.0f;

    void OnCreate() override;
    void OnFrame() override;

  private:
    Ref<Animator> animController;
    Opponent::Hero hero;
    // Its BossHealth, never a MiniBossHealth: that one nothing hurts.
    Ref<BossHealth> bossHealthComponent;
};

}  // namespace wb
