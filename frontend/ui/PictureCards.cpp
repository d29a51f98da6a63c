#include "frontend/ui/PictureCards.h"

#include <algorithm>
#include <array>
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

}  // namespace

void PictureCards::Draw(const std::vector<GuiCanvas::Picture>& pictures) {
    for (const GuiCanvas::Picture& picture : pictures) {
        const float alpha = std::clamp(picture.alpha, 0.0f, 1.0f);
        if (alpha <= 0.0f) continue;
        const Rect card =
            canvas_.space().ToCanvas(Rect{picture.x, picture.y, picture.width, picture.height});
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
