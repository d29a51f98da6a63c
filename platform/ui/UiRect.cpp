/*
 * Reads an unusable side as 0 without touching the other side or the stored fields.
 */
#include "platform/ui/UiRect.h"

#include <cmath>

#include "platform/ui/UiHelpers.h"

namespace wb {
namespace {

float UsableLength(float length) {
    // Infinity is refused like NaN, since it would spoil every position worked out from the size.
    return std::isfinite(length) && length > 0.0f ? length : 0.0f;
}

}  // namespace

Vec2 UiRect::size() const {
    return {UsableLength(width), UsableLength(height)};
}

CanvasAnchor UiRect::anchorPoint() const {
    return CanvasAnchorFromName(anchor).value_or(CanvasAnchor::Center);
}

void UiRect::OnCreate() {
    // A side of exactly 0 passes silently; NaN differs from itself, so it is reported.
    if (UsableLength(width) == width && UsableLength(height) == height) return;
    engine().console().Warn(ObjectPath(gameObject()) + ": UiRect: size " + std::to_string(width) +
                            " x " + std::to_string(height) + " is not a size; the widget is empty");
}

}  // namespace wb

using wb::UiRect;

WB_COMPONENT(UiRect) {
    type.Field("width", &UiRect::width)
        .Field("height", &UiRect::height)
        .Choice("anchor", &UiRect::anchor, wb::CanvasAnchorChoices());
}
