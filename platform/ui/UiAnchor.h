#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/CanvasAnchor.h"

namespace wb {

// Pins its object to a point of the visible canvas, whatever its parents are: an
// "Anchor-TopRight" object carries one so the coins counter below it hugs the screen's
// top-right corner on every window shape. The object becomes a point there (moved by its
// local position); its children are laid out from that point.
class UiAnchor final : public Component {
  public:
    std::string side = "Center";

    // An unknown name (set from code) falls back to the centre.
    CanvasAnchor sidePoint() const {
        return CanvasAnchorFromName(side).value_or(CanvasAnchor::Center);
    }
};

}  // namespace wb
