/*
 * Draws the 3D scene, then a single canvas pass over it. Pictures, text sample and overlay are
 * queued between Begin and End in that order, so the overlay ends up on top.
 */
#include "frontend/FrameRenderer.h"

#include <algorithm>

namespace wb {

FrameRenderer::FrameRenderer() : text_(canvas_), pictures_(canvas_, text_) {}

void FrameRenderer::Draw(const Scene& scene, int pixelWidth, int pixelHeight, double realSeconds,
                         const std::vector<GuiCanvas::Picture>& pictures) {
    // Sizes below 1 count as 1, so a zero-height window cannot cause a division by zero.
    const float aspect =
        static_cast<float>(std::max(pixelWidth, 1)) / static_cast<float>(std::max(pixelHeight, 1));
    list_.Gather(scene, aspect, realSeconds);
    renderer_.Draw(list_, pixelWidth, pixelHeight);
    canvas_.Begin(pixelWidth, pixelHeight);
    pictures_.Draw(pictures);
    sample_.Draw(canvas_, text_);
    overlay_.Draw(canvas_, text_);
    canvas_.End();
}

}  // namespace wb
