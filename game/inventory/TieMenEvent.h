#pragma once

#include "platform/Engine.h"

namespace wb {

// On the gate: at the marked frame of its opening clip the gate grinds and an object
// goes (the scene makes it the gate's trigger, so an open gate takes no second key).
class TieMenEvent final : public Component {
  public:
    SoundRef openSound;
    Ref<GameObject> objectToHide;

    void SoundEvent();
};

}  // namespace wb
