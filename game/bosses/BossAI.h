#pragma once

#include "game/bosses/Opponent.h"
#include "platform/Engine.h"

namespace wb {

class Animator;
class BossHealth;

// The final boss's mind: once woken it faces the hero and picks, by the distance to
// it, walking or one of its three skills. The first time the hero comes near it holds
// the game still for its description panel.
class BossAI final : public Component {
  public:
    static constexpr float kRingReach = 5.0f;
    static constexpr float kDescriptionRange = 7.0f;

    Ref<GameObject> descPanel;
    bool descClosed = false;

    void OnCreate() override;
    void OnFrame() override;

  private:
    void HoldForDescription(float distance);

    Ref<Animator> animController;
    Opponent::Hero hero;
    Ref<BossHealth> bossHealthComponent;
    bool timeRestored = false;
};

}  // namespace wb
