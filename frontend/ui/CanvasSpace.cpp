/*
 * Fits the canvas into the window with one scale and a centring offset, both fixed at
 * construction, and maps rectangles either way with them.
 */
#include "frontend/ui/CanvasSpace.h"

#include <algorithm>

namespace wb {

// At least one pixel a side keeps scale_ above zero, as ToCanvas divides by it.
CanvasSpace::CanvasSpace(int pixelWidth, int pixelHeight)
    : pixelWidth_(std::max(1, pixelWidth)), pixelHeight_(std::max(1, pixelHeight)) {
    const float width = static_cast<float>(pixelWidth_);
    const float height = static_cast<float>(pixelHeight_);
    scale_ = std::min(width / kWidth, height / kHeight);
    // A 1920×1200 window gives scale 1.5 and offset (0, 60); visible() then starts at y -40 and is
    // 800 high.
    offset_ = Vec2((width - kWidth * scale_) * 0.5f, (height - kHeight * scale_) * 0.5f);
}

Rect CanvasSpace::ToPixels(const Rect& canvas) const {
    const Vec2 corner = ToPixels(Vec2(canvas.x, canvas.y));
    return {corner.x, corner.y, canvas.width * scale_, canvas.height * scale_};
}

Rect CanvasSpace::ToCanvas(const Rect& pixels) const {
    const Vec2 corner = ToCanvas(Vec2(pixels.x, pixels.y));
    return {corner.x, corner.y, pixels.width / scale_, pixels.height / scale_};
}

Rect CanvasSpace::visible() const {
    return ToCanvas(
        Rect{0.0f, 0.0f, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

}  // namespace wb
