#pragma once

#include "platform/Engine.h"

namespace wb {

class BossAI;

// The close button of the boss's dialog ("BackBoss"): the dialog goes for good and the
// fight may begin. Left empty (the dialog is a template, which cannot point outside
// itself), `bossAI` is the boss's behaviour.
class DescBossClosed final : public Component {
  public:
    static constexpr const char* kButtonName = "BackBoss";

    Ref<GameObject> descPanel;
    Ref<BossAI> bossAI;

    void OnCreate() override;
    void OnClick() override;
};

}  // namespace wb
