#pragma once

#include <string_view>

#include "frontend/render/Rect.h"
#include "frontend/render/ShapeBatch.h"

namespace wb {

// The small pictures a Sprite can show instead of a shape: coin, key, stone, sword, heart,
// skill1 (a fire burst), skill2 (an ice shard), skill3 (lightning) and pause. Each is drawn
// from smooth-edged shapes at the size it is shown, so it stays crisp at any window size.
// An icon keeps its proportions: it fills the largest square centred in its box.
class IconPainter {
  public:
    static bool Knows(std::string_view name);
    // The icon's own colours times `tint`. A name it does not know draws a placeholder (a
    // crossed-out frame) and returns false.
    static bool Draw(ShapeBatch& batch, std::string_view name, const Rect& box, Vec4 tint);
};

}  // namespace wb
