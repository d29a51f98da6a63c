#pragma once

#include "platform/Engine.h"

namespace wb {

class Panel;
class TouchArea;

// A full-screen cover over a scene's first moments: it fades out, faster every frame, and
// catches every touch for exactly as long as it shows.
class BeginStopPanel final : public Component {
  public:
    static constexpr float kStartRate = 0.1f;
    static constexpr float kRateStep = 0.01f;
    static constexpr float kTopRate = 0.7f;

    float fadeRate = kStartRate;

    void OnStart() override;
    void OnFrame() override;

  private:
    void Block(bool blocking);

    Ref<TouchArea> blockCollider;
    Ref<Panel> coverPanel;
};

}  // namespace wb
