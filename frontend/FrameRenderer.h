#pragma once

#include <vector>

#include "frontend/Canvas2D.h"
#include "frontend/DebugOverlay.h"
#include "frontend/PictureCards.h"
#include "frontend/RenderList.h"
#include "frontend/Renderer.h"
#include "frontend/TextRenderer.h"
#include "frontend/TextSample.h"
#include "platform/render/GuiCanvas.h"

namespace wb {

class Scene;

// One whole picture of the game: the scene in 3D, then the 2D layer over it (the frame's
// full-screen pictures, the text sample, the F3 overlay). Shared by the window's loop, the
// frame benchmark and the render tests. Needs a current OpenGL 3.3 context for its whole
// life; throws std::runtime_error when the driver cannot run its shaders.
class FrameRenderer {
  public:
    FrameRenderer();

    // Draws into the back buffer; the caller presents it.
    void Draw(const Scene& scene, int pixelWidth, int pixelHeight, double realSeconds,
              const std::vector<GuiCanvas::Picture>& pictures);

    DebugOverlay& overlay() { return overlay_; }
    const RenderList& list() const { return list_; }
    TextRenderer& text() { return text_; }
    int drawCalls() const { return renderer_.drawCalls() + canvas_.drawCalls(); }

  private:
    Renderer renderer_;
    RenderList list_;
    Canvas2D canvas_;
    TextRenderer text_;
    PictureCards pictures_;
    TextSample sample_;
    DebugOverlay overlay_;
};

}  // namespace wb
