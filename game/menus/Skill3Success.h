#pragma once

#include "platform/Engine.h"

namespace wb {

// Watches the first enemy of the scene; once it is gone the third skill may be taken.
class Skill3Success final : public Component {
  public:
    Ref<GameObject> watchedEnemy;
    bool cleared = false;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace wb
