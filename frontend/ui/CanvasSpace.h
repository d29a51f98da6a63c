#pragma once

#include "frontend/render/Rect.h"
#include "platform/Math.h"

namespace wb {

// The UI's virtual 1280×720 canvas on a window of any size. The canvas is scaled evenly
// to fit (by the smaller of the two ratios) and centred, so nothing is stretched and the
// whole 16:9 box is always on screen. No bars are drawn: on a wider or taller window the
// extra margin is still canvas, and visible() spans the window in canvas units, so edge
// anchors can stick to the real window edges. Canvas y grows downward.
//
// A bottom strip (in canvas units: the banner ad's) is kept for itself: the canvas is fitted
// into the part of the window above it, at the scale that leaves room for the strip, so the
// UI never lays out under it and the strip is as tall, in canvas units, at every window size.
class CanvasSpace {
  public:
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

    CanvasSpace(int pixelWidth, int pixelHeight, float bottomStrip = 0.0f);

    float scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    Vec2 ToPixels(Vec2 canvas) const { return offset_ + canvas * scale_; }
    Vec2 ToCanvas(Vec2 pixels) const { return (pixels - offset_) / scale_; }
    Rect ToPixels(const Rect& canvas) const;
    Rect ToCanvas(const Rect& pixels) const;
    // The window above the bottom strip, in canvas units: where the UI lays out.
    Rect visible() const;
    // The bottom strip across the whole window, in canvas units (no height without one).
    Rect strip() const;
    // The whole window, strip included, in canvas units.
    Rect window() const;

  private:
    int pixelWidth_;
    int pixelHeight_;
    float strip_;
    float scale_;
    Vec2 offset_;
};

}  // namespace wb
