#pragma once

#include "platform/Engine.h"

namespace wb {

class BossAI;

// The close button of the boss's dialog ("BackBoss"): the dialog goes for good and the
// fight may begin.
class DescBossClosed final : public Component {
  public:
    static constexpr const char* kButtonName = "BackBoss";

    Ref<GameObject> descPanel;
    Ref<BossAI> bossAI;

    void OnClick() override;
};

}  // namespace wb
