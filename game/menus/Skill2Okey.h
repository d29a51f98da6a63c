#pragma once

#include "platform/Engine.h"

namespace wb {

class PlayerSkill;

// A marked place that unlocks the hero's second skill the first time the hero walks in,
// then is gone.
class Skill2Okey final : public Component {
  public:
    Ref<PlayerSkill> heroSkills;
    Ref<GameObject> hero;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wb
