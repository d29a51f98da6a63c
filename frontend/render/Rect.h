#pragma once

#include "platform/Math.h"

namespace wb {

// An axis-aligned rectangle from its top-left corner (y grows downward on screen).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace wb
