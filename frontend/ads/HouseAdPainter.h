#pragma once

#include "frontend/ads/HouseAdService.h"
#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"

namespace wb {

// What the house ads look like: a shown banner is a strip along the bottom of the window
// (the game's name and a small sword); a shown interstitial is a card over everything (the
// game's name, a line of text, "click to continue", and a ring that runs down until it
// closes by itself).
class HouseAdPainter {
  public:
    static constexpr float kBannerHeight = kStandardBannerCanvasHeight;

    void Draw(const HouseAdService& ads, Canvas2D& canvas, TextRenderer& text) const;

  private:
    void DrawBanner(Canvas2D& canvas, TextRenderer& text) const;
    void DrawInterstitial(float progress, Canvas2D& canvas, TextRenderer& text) const;
};

}  // namespace wb
