/*
 * Turns the state of the house ad service into shapes, icons and text, and keeps nothing between
 * calls. Draw asks the service what is showing, then hands over to a banner part and an
 * interstitial part that are independent of each other. Both lay themselves out in canvas units
 * from one rectangle, the strip or the card. How far an interstitial has run reaches the card as a
 * progress from 0 to 1, which drives both its closing line and its ring.
 */
#include "frontend/ads/HouseAdPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/IconPainter.h"

namespace wb {
namespace {

const Vec4 kGold(1.0f, 0.84f, 0.45f, 1.0f);
const Vec4 kInk(0.95f, 0.94f, 0.9f, 1.0f);
const Vec4 kQuiet(0.72f, 0.72f, 0.78f, 1.0f);

// The icon painter works in window pixels, so the box is converted from canvas units here and
// callers can stay in canvas units.
void DrawIcon(Canvas2D& canvas, const Rect& box) {
    IconPainter::Draw(canvas.pixels(), "sword", canvas.space().ToPixels(box), Vec4(1.0f));
}

}  // namespace

void HouseAdPainter::Draw(const HouseAdService& ads, Canvas2D& canvas, TextRenderer& text) const {
    if (ads.bannerShowing()) DrawBanner(canvas, text);
    if (ads.interstitialShowing()) DrawInterstitial(ads.interstitialProgress(), canvas, text);
}

void HouseAdPainter::DrawBanner(Canvas2D& canvas, TextRenderer& text) const {
    // The strip the canvas keeps free for it; a window laid out without one (a test's) still
    // gets the banner along its bottom.
    Rect strip = canvas.space().strip();
    if (strip.height <= 0.0f) {
        const Rect window = canvas.space().window();
        // Measured up from the window's bottom edge, so the strip ends exactly where the window
        // does.
        strip = {window.x, window.y + window.height - kBannerHeight, window.width, kBannerHeight};
    }
    canvas.FillRect(strip, Vec4(0.06f, 0.05f, 0.09f, 0.94f));
    canvas.FillRect({strip.x, strip.y, strip.width, 2.0f}, Vec4(kGold.x, kGold.y, kGold.z, 0.8f));

    TextStyle style;
    style.face = FontFace::Bold;
    style.size = 24.0f;
    const std::vector<TextRun> line = {{"Wakeblade", kGold}, {" — house ad", kInk}};
    const Vec2 size = text.Measure(line, style);
    const float iconSide = 36.0f;
    const float gap = 14.0f;
    // Icon, gap and text are centred as one group: with text 250 wide the group is 36 + 14 + 250 =
    // 300, so it starts 150 left of the strip's centre.
    const float left = strip.center().x - (iconSide + gap + size.x) * 0.5f;
    // Half a unit below the strip's true centre, allowing for the gold line on top: a height of 90
    // gives 1 + 44.5 = 45.5.
    const float middle = strip.y + 1.0f + (strip.height - 1.0f) * 0.5f;
    const Rect icon{left, middle - iconSide * 0.5f, iconSide, iconSide};
    canvas.FillRoundedRect(icon, 8.0f, Vec4(0.16f, 0.14f, 0.22f, 1.0f));
    DrawIcon(canvas, {icon.x + 4.0f, icon.y + 4.0f, iconSide - 8.0f, iconSide - 8.0f});
    text.Draw(line, {left + iconSide + gap, middle - size.y * 0.5f}, style);

    // The small tag every banner carries, at its right end.
    TextStyle tag;
    tag.face = FontFace::Bold;
    tag.size = 14.0f;
    // Starting 58 from the right edge and 40 wide, the badge leaves a margin of 18.
    const Rect badge{strip.x + strip.width - 58.0f, middle - 11.0f, 40.0f, 22.0f};
    canvas.DrawShape(badge, {.color = kQuiet, .cornerRadius = 5.0f, .ringThickness = 1.5f});
    const Vec2 tagSize = text.Measure({{"AD", kQuiet}}, tag);
    text.Draw("AD", {badge.center().x - tagSize.x * 0.5f, badge.center().y - tagSize.y * 0.5f},
              kQuiet, tag);
}

// Spans x 260 to 1020 and y 16 to 308. The drawing code places everything relative to this
// rectangle.
Rect HouseAdPainter::InterstitialCard() {
    return {260.0f, 16.0f, 760.0f, 292.0f};
}

std::string HouseAdPainter::InterstitialHint(float progress) {
    const float left = (1.0f - std::clamp(progress, 0.0f, 1.0f)) *
                       static_cast<float>(HouseAdService::kInterstitialSeconds);
    // Rounded up, so 2.3 seconds left reads as 3, and held at 1 so the line never promises 0
    // seconds while the card is still up.
    const int seconds = std::max(1, static_cast<int>(std::ceil(left)));
    return "closes by itself in " + std::to_string(seconds) + " s, or click to close it now";
}

void HouseAdPainter::DrawInterstitial(float progress, Canvas2D& canvas, TextRenderer& text) const {
    const Rect card = InterstitialCard();
    // A shadow, drawn first so the card covers its middle: it shows 6 units at the sides, 2 above
    // and 8 below.
    canvas.FillRoundedRect({card.x - 6.0f, card.y - 2.0f, card.width + 12.0f, card.height + 10.0f},
                           28.0f, Vec4(0.0f, 0.0f, 0.0f, 0.45f));
    canvas.FillRoundedRect(card, 24.0f, Vec4(0.10f, 0.09f, 0.15f, 1.0f));
    canvas.DrawShape(card, {.color = Vec4(kGold.x, kGold.y, kGold.z, 0.7f),
                            .cornerRadius = 24.0f,
                            .ringThickness = 2.0f});
    DrawIcon(canvas, {card.x + 40.0f, card.y + 36.0f, 88.0f, 88.0f});

    TextStyle title;
    title.face = FontFace::Bold;
    title.size = 64.0f;
    title.align = TextAlign::Center;
    // Shifted 40 right of the card's centre to balance the icon on the left.
    text.Draw("Wakeblade", {card.center().x + 40.0f, card.y + 40.0f}, kGold, title);

    TextStyle body;
    body.size = 26.0f;
    body.align = TextAlign::Center;
    body.wrapWidth = card.width - 80.0f;
    text.Draw("Sharpen your blade: new dungeons are waiting.", {card.center().x, card.y + 150.0f},
              kInk, body);

    TextStyle hint;
    hint.size = 20.0f;
    hint.align = TextAlign::Center;
    text.Draw(InterstitialHint(progress), {card.center().x, card.y + card.height - 56.0f}, kQuiet,
              hint);

    // Runs down as the card's time passes: it closes by itself when the ring is gone.
    const Vec2 clock(card.x + card.width - 44.0f, card.y + 44.0f);
    const float radius = 18.0f;
    canvas.DrawRing(clock, radius, 4.0f, Vec4(1.0f, 1.0f, 1.0f, 0.15f));
    // A square with a corner radius of half its side is a circle. At progress 0.25 three quarters
    // of the ring remain, over the faint full ring drawn before it.
    canvas.DrawShape({clock.x - radius, clock.y - radius, radius * 2.0f, radius * 2.0f},
                     {.color = kQuiet,
                      .cornerRadius = radius,
                      .ringThickness = 4.0f,
                      .fill = FillDirection::Radial,
                      .fillAmount = 1.0f - progress});
}

}  // namespace wb
