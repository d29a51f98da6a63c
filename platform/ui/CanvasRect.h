#pragma once

#include "platform/Math.h"

namespace wb {

// A rectangle on the UI's virtual 1280×720 canvas, from its top-left corner; canvas y grows
// downward. Edges count as inside, so neighbouring widgets share their border and the top-most
// one takes it.
struct CanvasRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= bottom();
    }
};

}  // namespace wb
