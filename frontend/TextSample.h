#pragma once

#include "frontend/Canvas2D.h"
#include "frontend/TextRenderer.h"

namespace wb {

// A few lines in the bottom-left corner that show the text path at work (sizes, both faces,
// colours, the Turkish letters) until the HUD's own labels take its place.
class TextSample {
  public:
    void Draw(Canvas2D& canvas, TextRenderer& text) const;
};

}  // namespace wb
