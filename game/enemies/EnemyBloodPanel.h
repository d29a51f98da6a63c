#pragma once

#include "platform/Engine.h"

namespace wb {

// The small health bar floating above a common enemy: made from `barTemplate` when the
// enemy is created, kept above the top of its collider and turned like the camera, so
// it always faces the viewer. It goes with its enemy.
class EnemyBloodPanel final : public Component {
  public:
    float barOffsetX = 0.0f;
    float barOffsetY = 0.3f;
    float barOffsetZ = 0.0f;
    TemplateRef barTemplate;
    Ref<GameObject> healthBar;
    float colliderHeight = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
};

}  // namespace wb
