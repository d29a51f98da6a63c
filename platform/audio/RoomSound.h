#pragma once

#include "platform/Engine.h"

namespace wb {

// How a level's space sounds, on its camera: the share of the effects sent to the room's
// reverb and how long its tail rings (a stone cave about a second, an open arena less).
// In force while the component is on; without one a level is dry.
class RoomSound final : public Component {
  public:
    float send = 0.0f;     // 0..1
    float seconds = 1.0f;  // the tail's fall by 60 dB

    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace wb
