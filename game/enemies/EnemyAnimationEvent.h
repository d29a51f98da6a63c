#pragma once

#include "platform/Engine.h"

namespace wb {

// Called at marked frames of an enemy's attack animations: opens and closes the
// windows of its two attack volumes and spawns the attack effect at a volume.
class EnemyAnimationEvent final : public Component {
  public:
    Ref<GameObject> attackVolumeOne;
    Ref<GameObject> attackVolumeTwo;
    TemplateRef attackEffect;

    void EnemyAttackOneStart() { Switch(attackVolumeOne, true); }
    void EnemyAttackOneEnd() { Switch(attackVolumeOne, false); }
    void EnemyAttackTwoStart() { Switch(attackVolumeTwo, true); }
    void EnemyAttackTwoEnd() { Switch(attackVolumeTwo, false); }
    void EnemyAttackOne() { SpawnEffectAt(attackVolumeOne); }
    void EnemyAttackTwo() { SpawnEffectAt(attackVolumeTwo); }

  private:
    void Switch(const Ref<GameObject>& volume, bool on);
    void SpawnEffectAt(const Ref<GameObject>& volume);
};

}  // namespace wb
