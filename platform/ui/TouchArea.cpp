/*
 * Works out a widget's touch shape from the rectangle UiLayout gives at the moment of asking, so a
 * moved or resized widget is hit where it is now, and registers the component's fields for scene
 * data.
 */
#include "platform/ui/TouchArea.h"

#include <algorithm>

#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace wb {

CanvasRect TouchArea::rect() const {
    return UiLayout::RectOf(gameObject());
}

bool TouchArea::Contains(Vec2 canvasPoint) const {
    const CanvasRect box = rect();
    if (shape != "circle") return box.Contains(canvasPoint);
    // The smaller side sets the circle: a 200 by 80 rectangle takes touches within 40 pixels of
    // its centre.
    const float radius = std::min(box.width, box.height) * 0.5f;
    const Vec2 away = canvasPoint - box.center();
    return glm::dot(away, away) <= radius * radius;
}

void TouchArea::OnCreate() {
    engine().system<UiSystem>();
    if (GetComponent<UiRect>()) return;
    engine().console().Warn(ObjectPath(gameObject()) +
                            ": TouchArea has no UiRect beside it, so it has no size to touch");
}

}  // namespace wb

using wb::TouchArea;

WB_COMPONENT(TouchArea) {
    type.Choice("shape", &TouchArea::shape, {"box", "circle"})
        .Field("action", &TouchArea::action)
        .Field("clickSound", &TouchArea::clickSound)
        .Choice("command", &TouchArea::command, {"", "Back", "Confirm"});
}
