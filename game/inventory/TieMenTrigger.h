#pragma once

#include "platform/Engine.h"

namespace wb {

class KeyNum;

// A gate's trigger: the hero walking in with a key opens the gate and uses the key;
// walking in without one (or with the last one) brings up the no-key message 0.2 s
// later. The gate's hint hides while the hero stands here and shows for 1.5 s after he
// leaves. It keeps no record of an open gate: the scene disarms it (see TieMenEvent).
class TieMenTrigger final : public Component {
  public:
    Ref<GameObject> gate;
    Ref<KeyNum> keyCounter;
    Ref<GameObject> noKeyMessage;
    Ref<GameObject> gateHint;
    bool hidePending = false;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnFrame() override;

  private:
    Routine ShowWaitTime();
    Routine HideWaitTime();
};

}  // namespace wb
