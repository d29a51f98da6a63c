/*
 * Works out the drawn fill and colour on request, leaving the sprite's own fields unchanged.
 */
#include "platform/ui/Sprite.h"

#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiLayout.h"

namespace wb {

float Sprite::fill() const {
    return Clamp01(fillAmount);
}

Vec4 Sprite::drawColor() const {
    // A colour alpha of 0.5 under panels of 0.5 and 0.8 gives 0.5 * 0.4 = 0.2.
    return {color.x, color.y, color.z, color.w * opacity()};
}

float Sprite::opacity() const {
    return UiLayout::AlphaOf(gameObject());
}

}  // namespace wb

using wb::Sprite;

WB_COMPONENT(Sprite) {
    type.Choice("shape", &Sprite::shape, {"rect", "circle", "roundrect"})
        .Field("icon", &Sprite::icon)
        .Field("color", &Sprite::color)
        .Field("fillAmount", &Sprite::fillAmount)
        .Choice("fillDirection", &Sprite::fillDirection, {"horizontal", "vertical", "radial"});
}
