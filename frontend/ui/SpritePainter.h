#pragma once

#include <set>
#include <string>

#include "frontend/render/Rect.h"
#include "frontend/render/ShapeBatch.h"

namespace wb {

class Sprite;

// How a Sprite looks, wherever it is drawn (the screen's canvas or a widget in the world):
//   - "rect" fills its box, "roundrect" with corners rounded to about a third of the smaller side
//     (at most 16 canvas units), "circle" is the largest circle centred in the box;
//   - the fill amount shows part of the shape in the fill direction;
//   - an icon is drawn instead of the shape (IconPainter), tinted by the colour; an
//     unknown one draws a placeholder, and the console hears of it once per name;
//   - a button (a sprite beside an enabled touch area) gets a soft shadow and a light rim,
//     so it reads as something to press.
// The colour is the sprite's drawColor(): its alpha times the panels' over it.
class SpritePainter {
  public:
    // `box` is in the batch's units; `unitsPerCanvasUnit` converts the canvas sizes above
    // into them.
    void Draw(ShapeBatch& batch, const Sprite& sprite, const Rect& box, float unitsPerCanvasUnit);

  private:
    void DrawShape(ShapeBatch& batch, const Sprite& sprite, const Rect& box, float scale,
                   bool asButton, Vec4 color);
    void ReportUnknownIcon(const Sprite& sprite);

    std::set<std::string> reportedIcons_;
};

}  // namespace wb
