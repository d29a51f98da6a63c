/*
 * Turns a pointer's position into a clamped value and mirrors it on the foreground sprite.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiLayout.h"

namespace wb {

void Slider::SetValue(float newValue) {
    const float previous = value;
    value = Clamp01(newValue);
    Refresh();
    // Compared after clamping: setting 1.4 on a slider already at 1 calls nothing.
    if (value != previous && onChange) onChange(value);
}

void Slider::DragTo(float canvasX) {
    const CanvasRect rect = UiLayout::RectOf(gameObject());
    // Without a width the division below has no meaning, so the value stays.
    if (rect.width <= 0.0f) return;
    SetValue((canvasX - rect.x) / rect.width);
}

void Slider::Refresh() {
    value = Clamp01(value);
    if (foreground) foreground->fillAmount = value;
}

}  // namespace wb

using wb::Slider;

WB_COMPONENT(Slider) {
    type.Field("value", &Slider::value).Field("foreground", &Slider::foreground);
}
