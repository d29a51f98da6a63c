#pragma once

#include "game/bosses/Opponent.h"
#include "platform/Engine.h"

namespace wb {

// On the mini-boss's skill effects: hurts the hero once, then the effect is gone.
class MiniSkillDamageCol final : public Component {
  public:
    LayerMask hitMask;
    float hitRadius = 1.0f;
    float damage = -10.0f;

    void OnCreate() override;
    void OnFrame() override { WeapCol(); }

  private:
    void WeapCol();

    Opponent::Hero hero;
};

}  // namespace wb
