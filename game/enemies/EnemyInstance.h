#pragma once

#include "platform/Engine.h"

namespace wb {

// A trigger that makes an enemy appear when the hero walks in: the arrival effect and
// its sound at once, the enemy a second later, both at the spawn point. It works for
// as long as the spawn point exists, which it destroys `spawnPointLife` seconds after
// each entry.
class EnemyInstance final : public Component {
  public:
    TemplateRef spawnEffect;
    TemplateRef enemyTemplate;
    Ref<GameObject> spawnPoint;
    float spawnPointLife = 1.0f;
    SoundRef spawnSound;

    void OnTriggerEnter(Collider& other) override;

  private:
    Routine EnemyInstant();
};

}  // namespace wb
