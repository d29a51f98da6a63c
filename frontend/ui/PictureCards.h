#pragma once

#include <vector>

#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"
#include "platform/render/GuiCanvas.h"

namespace wb {

// The full-screen pictures components ask for in OnGui. "Wakeblade", the intro's, is the
// game's title card; any other is a card in a colour of its own with its name as a big
// title, so a scene that shows one is recognisable at a glance.
class PictureCards {
  public:
    PictureCards(Canvas2D& canvas, TextRenderer& text) : canvas_(canvas), text_(text) {}

    // The pictures are in window pixels, as GuiCanvas measures the screen.
    void Draw(const std::vector<GuiCanvas::Picture>& pictures);

  private:
    Canvas2D& canvas_;
    TextRenderer& text_;
};

}  // namespace wb
