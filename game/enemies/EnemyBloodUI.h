#pragma once

#include "platform/Engine.h"

namespace wb {

class EnemyHealth;
class Sprite;

// The fill of an enemy's health bar: full when made, then the enemy's health fraction.
class EnemyBloodUI final : public Component {
  public:
    Ref<Sprite> barSprite;
    Ref<EnemyHealth> enemyHealth;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
