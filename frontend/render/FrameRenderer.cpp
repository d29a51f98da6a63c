/*
 * Runs the passes of one frame in a fixed order. The scene is gathered into a list, the 3D passes
 * draw it between the smoothing's Begin and End, and the 2D layers are then queued on one canvas,
 * where later ones cover earlier ones.
 */
#include "frontend/render/FrameRenderer.h"

#include <algorithm>

#include "frontend/ads/HouseAdService.h"
#include "platform/ui/UiLayout.h"

namespace wb {

FrameRenderer::FrameRenderer()
    : text_(canvas_), worldWidgets_(sprites_), ui_(sprites_), pictures_(canvas_, text_) {}

void FrameRenderer::Draw(const Scene& scene, int pixelWidth, int pixelHeight, double realSeconds,
                         const std::vector<GuiCanvas::Picture>& pictures) {
    // Clamping to 1 avoids a division by zero when the window has no height.
    const float aspect =
        static_cast<float>(std::max(pixelWidth, 1)) / static_cast<float>(std::max(pixelHeight, 1));
    list_.Gather(scene, aspect, realSeconds);
    smoothing_.Begin(pixelWidth, pixelHeight);
    renderer_.Draw(list_, pixelWidth, pixelHeight);
    worldWidgets_.Draw(list_, text_);
    smoothing_.End();
    // Starts after the smoothing has ended, because that pass overwrites the window.
    canvas_.Begin(pixelWidth, pixelHeight, bannerStrip());
    ui_.Draw(scene, canvas_, text_);
    pictures_.Draw(pictures);
    if (ads_) adPainter_.Draw(*ads_, canvas_, text_);
    std::vector<Rect> controls;
    if (overlay_.visible()) {
        for (const CanvasRect& control : UiLayout::Controls(scene))
            controls.push_back({control.x, control.y, control.width, control.height});
    }
    overlay_.Draw(canvas_, text_, controls);
    canvas_.End();
}

float FrameRenderer::bannerStrip() const {
    return ads_ ? ads_->bannerStripHeight() : 0.0f;
}

}  // namespace wb
