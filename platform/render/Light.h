#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// A light for the window build: directional (along the object's forward axis) or a
// point light at the object's position with a range.
class Light final : public Component {
  public:
    std::string kind = "point";  // point, directional
    Vec4 color{1.0f, 0.85f, 0.6f, 1.0f};
    float intensity = 1.0f;
    float range = 8.0f;
    float flicker = 0.0f;  // 0..1, for torches
};

}  // namespace wb
