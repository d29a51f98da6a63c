#pragma once

#include <vector>

#include "platform/Engine.h"
#include "platform/ui/CanvasRect.h"

namespace wb {

class TouchArea;

// Where widgets are and in which order they are drawn, worked out from the objects on
// demand, so a widget moved, resized or switched on reads right at once.
//
// Every object has a rectangle on the canvas:
//   - a root object's parent rectangle is the visible canvas (1280×720, or wider or taller
//     when the window is: see UiToolkit::SetVisibleCanvas);
//   - an object with a UiAnchor takes the point `side` of the visible canvas as its parent
//     rectangle instead (a rectangle of no size);
//   - an object with a UiRect is a rectangle of its size whose point `anchor` sits on the
//     same point of the parent rectangle, plus its local position (x, y) in canvas pixels;
//   - any other object passes its parent rectangle on, moved by its local position, so
//     grouping objects (a panel, a menu page) do not disturb the layout below them.
// Rotation and scale play no part.
//
// Draw order: by the depth of the nearest enabled Panel at or above the object (none: 0),
// then scene order. Later is drawn over earlier and is the top-most for input.
class UiLayout {
  public:
    static constexpr float kCanvasWidth = 1280.0f;
    static constexpr float kCanvasHeight = 720.0f;

    static CanvasRect RectOf(const GameObject& object);
    // The product of the alpha of every enabled Panel on the object and above it.
    static float AlphaOf(const GameObject& object);
    static int32_t DepthOf(const GameObject& object);
    // Objects active in the hierarchy that carry a sprite, a label or a touch area, in the
    // order they are drawn.
    static std::vector<GameObject*> DrawOrder(const Scene& scene);
    // Whether a touch area does something when touched: it is bound to an action, or its
    // object carries a component beyond the toolkit's look (rectangle, anchor, panel, sprite,
    // label, the touch area). A bare one (a dialog's frame, a shade) only catches touches.
    static bool IsControl(const TouchArea& area);
    // The rectangles of the controls that take touches now (enabled, active), in draw order.
    static std::vector<CanvasRect> Controls(const Scene& scene);
};

}  // namespace wb
