#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/CanvasAnchor.h"

namespace wb {

// The size of a widget on the canvas and the point it is pinned by. The widget's own
// `anchor` point sits on the same point of its parent's rectangle, moved by the object's
// local position (x, y) in canvas pixels, y downward: a "TopRight" widget at (-20, 20) keeps
// its top-right corner 20 pixels in from its parent's top-right corner. See UiLayout.
class UiRect final : public Component {
  public:
    float width = 100.0f;
    float height = 100.0f;
    std::string anchor = "Center";

    // Never negative; a broken size reads as empty.
    Vec2 size() const;
    // An unknown name (set from code) falls back to the centre.
    CanvasAnchor anchorPoint() const;

    void OnCreate() override;
};

}  // namespace wb
