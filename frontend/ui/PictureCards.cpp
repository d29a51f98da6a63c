#include "frontend/ui/PictureCards.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace wb {
namespace {

// Deep, calm colours: a card is a backdrop, the title is what is read.
constexpr std::array<Vec3, 6> kTints = {Vec3(0.16f, 0.22f, 0.38f), Vec3(0.34f, 0.16f, 0.20f),
                                        Vec3(0.14f, 0.30f, 0.26f), Vec3(0.30f, 0.24f, 0.12f),
                                        Vec3(0.24f, 0.16f, 0.34f), Vec3(0.12f, 0.26f, 0.34f)};

Vec3 TintFor(const std::string& name) {
    return kTints[std::hash<std::string>{}(name) % kTints.size()];
}

// The picture the intro shows: the game's name over a sword planted in the dark, lit from
// below as if by the embers drifting up around it. Drawn from shapes at any size, in the
// card's own proportions (positions are fractions of its width and height).
constexpr const char* kTitleCard = "Wakeblade";

void DrawTitleCard(Canvas2D& canvas, TextRenderer& text, const Rect& card, float alpha) {
    auto at = [&](float fx, float fy) {
        return Vec2(card.x + card.width * fx, card.y + card.height * fy);
    };
    const float unit = card.height / 720.0f;
    auto colour = [&](float r, float g, float b, float a) { return Vec4(r, g, b, a * alpha); };

    canvas.FillRect(card, colour(0.025f, 0.02f, 0.035f, 1.0f));
    // A warm glow rising from the ground, in bands that thicken toward the bottom.
    constexpr int kBands = 30;
    for (int band = 0; band < kBands; ++band) {
        const float from = 0.3f + 0.7f * static_cast<float>(band) / kBands;
        canvas.FillRect(
            {card.x, card.y + card.height * from, card.width, card.height * (1.0f - from)},
            colour(0.42f, 0.15f, 0.05f, 0.024f));
    }
    // The halo behind the blade.
    for (int ring = 0; ring < 16; ++ring) {
        canvas.FillCircle(at(0.5f, 0.5f), (330.0f - ring * 36.0f) * unit,
                          colour(0.95f, 0.55f, 0.18f, 0.035f));
    }
    // The sword, point down: pommel, grip, guard, then the blade with a lit edge.
    const Vec2 hilt = at(0.5f, 0.2f);
    const float bladeWidth = 34.0f * unit;
    const Vec2 guardLeft = hilt + Vec2(-118.0f * unit, 0.0f);
    const Vec2 guardRight = hilt + Vec2(118.0f * unit, 0.0f);
    canvas.FillPolygon(
        {hilt + Vec2(-bladeWidth * 0.5f, 12.0f * unit),
         hilt + Vec2(bladeWidth * 0.5f, 12.0f * unit),
         hilt + Vec2(bladeWidth * 0.5f, 470.0f * unit), hilt + Vec2(0.0f, 520.0f * unit),
         hilt + Vec2(-bladeWidth * 0.5f, 470.0f * unit)},
        colour(0.78f, 0.8f, 0.88f, 1.0f));
    canvas.FillPolygon(
        {hilt + Vec2(0.0f, 12.0f * unit), hilt + Vec2(bladeWidth * 0.5f, 12.0f * unit),
         hilt + Vec2(bladeWidth * 0.5f, 470.0f * unit), hilt + Vec2(0.0f, 520.0f * unit)},
        colour(0.95f, 0.96f, 1.0f, 1.0f));
    canvas.FillSegment(hilt + Vec2(0.0f, 30.0f * unit), hilt + Vec2(0.0f, 430.0f * unit),
                       4.0f * unit, colour(0.55f, 0.58f, 0.68f, 1.0f));
    canvas.FillSegment(guardLeft, guardRight, 22.0f * unit, colour(0.9f, 0.68f, 0.22f, 1.0f));
    canvas.FillCircle(guardLeft, 15.0f * unit, colour(0.98f, 0.8f, 0.3f, 1.0f));
    canvas.FillCircle(guardRight, 15.0f * unit, colour(0.98f, 0.8f, 0.3f, 1.0f));
    canvas.FillSegment(hilt + Vec2(0.0f, -8.0f * unit), hilt + Vec2(0.0f, -84.0f * unit),
                       20.0f * unit, colour(0.36f, 0.2f, 0.1f, 1.0f));
    canvas.FillCircle(hilt + Vec2(0.0f, -96.0f * unit), 17.0f * unit,
                      colour(0.9f, 0.68f, 0.22f, 1.0f));
    canvas.FillCircle(hilt, 9.0f * unit, colour(0.85f, 0.15f, 0.12f, 1.0f));

    // The ground the sword is planted in: a low dark rise over its point.
    canvas.FillPolygon({at(0.0f, 0.86f), at(0.3f, 0.8f), at(0.5f, 0.78f), at(0.7f, 0.8f),
                        at(1.0f, 0.85f), at(1.0f, 1.0f), at(0.0f, 1.0f)},
                       colour(0.06f, 0.045f, 0.05f, 1.0f));

    // Embers, scattered the same way every time.
    uint32_t seed = 0x9E3779B9u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int ember = 0; ember < 46; ember++) {
        const float x = next();
        const float y = 0.35f + 0.6f * next();
        const float size = (1.5f + 3.5f * next()) * unit;
        canvas.FillCircle(at(x, y), size,
                          colour(1.0f, 0.55f + 0.3f * next(), 0.2f, 0.25f + 0.6f * next()));
    }

    // The name across the blade, with a shadow that keeps it off the light behind.
    TextStyle style;
    style.face = FontFace::Bold;
    style.size = 150.0f * unit;
    style.align = TextAlign::Center;
    const Vec2 name = at(0.5f, 0.5f) - Vec2(0.0f, style.size * 0.62f);
    text.Draw(kTitleCard, name + Vec2(5.0f, 7.0f) * unit, colour(0.0f, 0.0f, 0.0f, 0.7f), style);
    text.Draw(kTitleCard, name, colour(1.0f, 0.8f, 0.28f, 1.0f), style);
    // A gold rule under the name, parted in the middle by a small diamond.
    const float ruleY = name.y + style.size * 1.3f;
    canvas.FillSegment(at(0.3f, 0.0f) + Vec2(0.0f, ruleY - card.y),
                       at(0.47f, 0.0f) + Vec2(0.0f, ruleY - card.y), 3.0f * unit,
                       colour(0.9f, 0.68f, 0.22f, 0.9f));
    canvas.FillSegment(at(0.53f, 0.0f) + Vec2(0.0f, ruleY - card.y),
                       at(0.7f, 0.0f) + Vec2(0.0f, ruleY - card.y), 3.0f * unit,
                       colour(0.9f, 0.68f, 0.22f, 0.9f));
    const Vec2 diamond = Vec2(card.center().x, ruleY);
    canvas.FillPolygon({diamond + Vec2(0.0f, -10.0f * unit), diamond + Vec2(10.0f * unit, 0.0f),
                        diamond + Vec2(0.0f, 10.0f * unit), diamond + Vec2(-10.0f * unit, 0.0f)},
                       colour(1.0f, 0.8f, 0.3f, 1.0f));
}

}  // namespace

void PictureCards::Draw(const std::vector<GuiCanvas::Picture>& pictures) {
    for (const GuiCanvas::Picture& picture : pictures) {
        const float alpha = std::clamp(picture.alpha, 0.0f, 1.0f);
        if (alpha <= 0.0f) continue;
        const Rect card =
            canvas_.space().ToCanvas(Rect{picture.x, picture.y, picture.width, picture.height});
        if (picture.name == kTitleCard) {
            DrawTitleCard(canvas_, text_, card, alpha);
            continue;
        }
        const Vec3 tint = TintFor(picture.name);
        canvas_.FillRect(card, Vec4(tint, alpha));
        // A lighter band across the middle frames the title.
        canvas_.FillRect({card.x, card.y + card.height * 0.38f, card.width, card.height * 0.24f},
                         Vec4(tint * 1.35f, alpha));
        const float titleSize = std::clamp(card.height * 0.12f, 12.0f, 96.0f);
        TextStyle style;
        style.face = FontFace::Bold;
        style.size = titleSize;
        style.align = TextAlign::Center;
        style.wrapWidth = card.width * 0.9f;
        const Vec2 box = text_.Measure({{picture.name, Vec4(1.0f)}}, style);
        const Vec2 center = card.center();
        text_.Draw(picture.name, {center.x, center.y - box.y * 0.5f},
                   Vec4(0.96f, 0.94f, 0.88f, alpha), style);
    }
}

}  // namespace wb
