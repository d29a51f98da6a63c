#pragma once

#include <vector>

#include "frontend/ads/HouseAdPainter.h"
#include "frontend/render/Canvas2D.h"
#include "frontend/render/DebugOverlay.h"
#include "frontend/render/EdgeSmoothing.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/Renderer.h"
#include "frontend/render/WorldWidgetRenderer.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/ui/PictureCards.h"
#include "frontend/ui/SpritePainter.h"
#include "frontend/ui/UiPainter.h"
#include "platform/render/GuiCanvas.h"

namespace wb {

class HouseAdService;
class Scene;

// One whole picture of the game: the scene in 3D with the widgets that stand in it, its
// edges smoothed (see EdgeSmoothing), then the 2D layer over it, bottom to top: the UI under "UI
// Root", the frame's full-screen pictures, the house ads, the F3 overlay. Shared by the window's
// loop, the frame benchmark and the render tests. Needs a current OpenGL 3.3 context for its whole
// life; throws std::runtime_error when the driver cannot run its shaders.
class FrameRenderer {
  public:
    FrameRenderer();

    // Draws into the back buffer; the caller presents it.
    void Draw(const Scene& scene, int pixelWidth, int pixelHeight, double realSeconds,
              const std::vector<GuiCanvas::Picture>& pictures);

    // The house ads to show over the game (none: nothing is drawn for ads).
    void SetAds(const HouseAdService* ads) { ads_ = ads; }
    // The strip the banner keeps along the window's bottom, in canvas units: the UI is laid
    // out above it (CanvasSpace), and input and the UI's anchors must use the same.
    float bannerStrip() const;

    DebugOverlay& overlay() { return overlay_; }
    const RenderList& list() const { return list_; }
    TextRenderer& text() { return text_; }
    int drawCalls() const {
        return renderer_.drawCalls() + worldWidgets_.drawCalls() + canvas_.drawCalls();
    }

  private:
    EdgeSmoothing smoothing_;
    Renderer renderer_;
    RenderList list_;
    Canvas2D canvas_;
    TextRenderer text_;
    SpritePainter sprites_;
    WorldWidgetRenderer worldWidgets_;
    UiPainter ui_;
    PictureCards pictures_;
    HouseAdPainter adPainter_;
    const HouseAdService* ads_ = nullptr;
    DebugOverlay overlay_;
};

}  // namespace wb
