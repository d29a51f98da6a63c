/*
 * Draws one Sprite into a ShapeBatch, either as an icon or as a shape of up to three layers. Draw
 * drops a sprite without alpha, then sends an empty icon name to DrawShape and any other name to
 * IconPainter, whose false result leads to a console warning. The names already reported are kept
 * in the painter, so one painter has to be shared for a name to be reported once.
 */
#include "frontend/ui/SpritePainter.h"

#include <algorithm>

#include "frontend/ui/IconPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiHelpers.h"

namespace wb {
namespace {

constexpr float kRoundedShare = 0.35f;
constexpr float kLargestRounding = 16.0f;  // canvas units
constexpr float kButtonRim = 2.5f;         // canvas units
constexpr float kButtonShadowDrop = 3.0f;  // canvas units

// A full sprite gives None whatever its direction says, and an unrecognised direction counts as
// horizontal.
FillDirection FillOf(const Sprite& sprite) {
    if (sprite.fill() >= 1.0f) return FillDirection::None;
    if (sprite.fillDirection == "vertical") return FillDirection::Vertical;
    if (sprite.fillDirection == "radial") return FillDirection::Radial;
    return FillDirection::Horizontal;
}

Rect Squared(const Rect& box) {
    const float side = std::min(box.width, box.height);
    const Vec2 center = box.center();
    return {center.x - side * 0.5f, center.y - side * 0.5f, side, side};
}

bool IsButton(const Sprite& sprite) {
    const TouchArea* area = sprite.GetComponent<TouchArea>();
    return area && area->enabled();
}

}  // namespace

void SpritePainter::Draw(ShapeBatch& batch, const Sprite& sprite, const Rect& box,
                         float unitsPerCanvasUnit) {
    const Vec4 color = sprite.drawColor();
    // Written as a negated test so that a NaN alpha is dropped along with zero and negative ones.
    if (!(color.w > 0.0f)) return;
    if (sprite.icon.empty()) {
        DrawShape(batch, sprite, box, unitsPerCanvasUnit, IsButton(sprite), color);
    } else if (!IconPainter::Draw(batch, sprite.icon, box, color)) {
        ReportUnknownIcon(sprite);
    }
}

void SpritePainter::DrawShape(ShapeBatch& batch, const Sprite& sprite, const Rect& box, float scale,
                              bool asButton, Vec4 color) {
    const bool circle = sprite.shape == "circle";
    const Rect bounds = circle ? Squared(box) : box;
    const float smaller = std::min(bounds.width, bounds.height);
    float radius = 0.0f;
    if (circle) radius = smaller * 0.5f;
    if (sprite.shape == "roundrect") {
        // At scale 2 a 40 by 100 box gets min(14, 32) = 14, and a 200 by 300 box gets min(70, 32)
        // = 32.
        radius = std::min(smaller * kRoundedShare, kLargestRounding * scale);
    }
    const FillDirection fill = FillOf(sprite);
    // Returning before the shadow and the rim keeps an empty button from leaving an outline around
    // nothing.
    if (fill != FillDirection::None && !(sprite.fill() > 0.0f)) return;
    if (asButton) {
        // The layers are added back to front: shadow, body, rim. Only the body is given the fill,
        // and all three fade with the sprite's alpha.
        const Rect dropped{bounds.x, bounds.y + kButtonShadowDrop * scale, bounds.width,
                           bounds.height};
        batch.AddShape(dropped,
                       {.color = Vec4(0.0f, 0.0f, 0.0f, 0.35f * color.w), .cornerRadius = radius});
    }
    batch.AddShape(
        bounds,
        {.color = color, .cornerRadius = radius, .fill = fill, .fillAmount = sprite.fill()});
    if (asButton) {
        batch.AddShape(bounds, {.color = Vec4(1.0f, 1.0f, 1.0f, 0.45f * color.w),
                                .cornerRadius = radius,
                                .ringThickness = kButtonRim * scale});
    }
}

void SpritePainter::ReportUnknownIcon(const Sprite& sprite) {
    // insert reports false for a name already in the set, which ends the call before a message is
    // built.
    if (!reportedIcons_.insert(sprite.icon).second) return;
    sprite.engine().console().Warn(ObjectPath(sprite.gameObject()) + ": Sprite: no icon named \"" +
                                   sprite.icon +
                                   "\"; drawing a placeholder (known: coin, key, stone, sword, "
                                   "heart, skill1, skill2, skill3, pause)");
}

}  // namespace wb
