#pragma once

#include "platform/Engine.h"

namespace wb {

class PlayerSkill;
class Skill3Success;

// Unlocks the hero's third skill when the hero walks in, once the watched enemy is gone.
class Skill3Okey final : public Component {
  public:
    Ref<Skill3Success> enemyWatch;
    Ref<PlayerSkill> heroSkills;
    Ref<GameObject> unlockShow;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
