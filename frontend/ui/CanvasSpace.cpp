/*
 * Derives one scale and one offset from the window size at construction; every conversion and
 * region is computed from these, so they agree with each other.
 */
#include "frontend/ui/CanvasSpace.h"

#include <algorithm>
#include <cmath>

namespace wb {

// Sizes below 1 become 1, which keeps the scale above zero for the divisions in ToCanvas. A
// non-finite strip counts as none.
CanvasSpace::CanvasSpace(int pixelWidth, int pixelHeight, float bottomStrip)
    : pixelWidth_(std::max(1, pixelWidth)),
      pixelHeight_(std::max(1, pixelHeight)),
      strip_(std::isfinite(bottomStrip) ? std::clamp(bottomStrip, 0.0f, kHeight) : 0.0f) {
    const float width = static_cast<float>(pixelWidth_);
    const float height = static_cast<float>(pixelHeight_);
    // A 1600×900 window with a strip of 80 gives min(1.25, 900 / 800) = 1.125. The strip takes 90
    // pixels, leaving 810, and the offset is (80, 0).
    scale_ = std::min(width / kWidth, height / (kHeight + strip_));
    const float above = height - strip_ * scale_;
    offset_ = Vec2((width - kWidth * scale_) * 0.5f, (above - kHeight * scale_) * 0.5f);
}

Rect CanvasSpace::ToPixels(const Rect& canvas) const {
    const Vec2 corner = ToPixels(Vec2(canvas.x, canvas.y));
    return {corner.x, corner.y, canvas.width * scale_, canvas.height * scale_};
}

Rect CanvasSpace::ToCanvas(const Rect& pixels) const {
    const Vec2 corner = ToCanvas(Vec2(pixels.x, pixels.y));
    return {corner.x, corner.y, pixels.width / scale_, pixels.height / scale_};
}

Rect CanvasSpace::window() const {
    return ToCanvas(
        Rect{0.0f, 0.0f, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
}

Rect CanvasSpace::visible() const {
    Rect above = window();
    above.height -= strip_;
    return above;
}

Rect CanvasSpace::strip() const {
    const Rect whole = window();
    return {whole.x, whole.y + whole.height - strip_, whole.width, strip_};
}

}  // namespace wb
