#pragma once

#include <string>

#include "frontend/ads/HouseAdService.h"
#include "frontend/render/Canvas2D.h"
#include "frontend/text/TextRenderer.h"

namespace wb {

// What the house ads look like: a shown banner is a strip along the bottom of the window
// (the game's name and a small sword); a shown interstitial is a card across the top of the
// canvas (the game's name, a line of text, when it closes, and a ring that runs down until it
// closes by itself), leaving the middle of the screen, where a loading bar stands, in view.
class HouseAdPainter {
  public:
    static constexpr float kBannerHeight = kStandardBannerCanvasHeight;

    // Where the interstitial's card stands, in canvas units.
    static Rect InterstitialCard();
    // The card's last line, `progress` (0..1) through its time on screen: it goes by itself,
    // and a click only takes it away sooner, so it never asks for a click to go on.
    static std::string InterstitialHint(float progress);

    void Draw(const HouseAdService& ads, Canvas2D& canvas, TextRenderer& text) const;

  private:
    void DrawBanner(Canvas2D& canvas, TextRenderer& text) const;
    void DrawInterstitial(float progress, Canvas2D& canvas, TextRenderer& text) const;
};

}  // namespace wb
