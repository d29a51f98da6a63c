#pragma once

#include "platform/Engine.h"

namespace wb {

// Lets its character's root motion pass doorways it heads for: a walk that meets a wall
// within `reach` of it, heading within `coneDegrees` of an opening's axis, is bent through
// the opening instead of into the post beside it (see PassageSteering). Walls still slide
// the character along them as for everyone.
class PassageGuide final : public Component {
  public:
    float reach = 3.5f;
    float coneDegrees = 45.0f;

    // The axis of the opening it was last steered through (zero for none), kept by the
    // navigation service from one step to the next.
    Vec2 openingAxis{0.0f};
};

}  // namespace wb
