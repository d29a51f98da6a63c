#pragma once

#include <vector>

#include "platform/Engine.h"

namespace wb {

// The way into the final arena: switches straight to it, without saving or loading
// screen, and takes eight objects of this level along (a light, the hero, the camera, the
// HUD, the boss, the UI root, the ad manager, the merchant), placing three of them.
class NextSceneTrigger final : public Component {
  public:
    std::vector<Ref<GameObject>> carriedObjects;
    Vec3 placementOne{0.0f};
    Vec3 placementTwo{0.0f};
    Vec3 placementThree{0.0f};

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void Place(std::size_t index, Vec3 position);

    bool switched = false;
};

}  // namespace wb
