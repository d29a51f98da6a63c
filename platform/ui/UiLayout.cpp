/*
 * Works out rectangles, opacity, depth and draw order by walking the object tree on each call;
 * nothing is kept between calls. A rectangle is built from the root down, each object placing
 * itself in its parent's, while alpha and depth are read from the object upward. Drawing and hit
 * testing share the one order, so what is seen on top is also what is touched first.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiToolkit.h"

namespace wb {
namespace {

CanvasRect VisibleCanvas(const GameObject& object) {
    if (const UiToolkit* toolkit = object.engine().findSystem<UiToolkit>()) {
        return toolkit->visibleCanvas();
    }
    return {0.0f, 0.0f, UiLayout::kCanvasWidth, UiLayout::kCanvasHeight};
}

Vec2 PointOf(const CanvasRect& rect, CanvasAnchor anchor) {
    return Vec2(rect.x, rect.y) + CanvasAnchorFraction(anchor) * Vec2(rect.width, rect.height);
}

CanvasRect Place(const GameObject& object, CanvasRect parentRect) {
    if (const UiAnchor* pin = object.GetComponent<UiAnchor>()) {
        const Vec2 point = PointOf(VisibleCanvas(object), pin->sidePoint());
        // With no width or height, every anchor fraction of this rectangle lands on the same
        // point, so the pinned object's own anchor cannot shift it.
        parentRect = {point.x, point.y, 0.0f, 0.0f};
    }
    const Vec3 local = object.transform().localPosition();
    const Vec2 offset(local.x, local.y);
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        const CanvasAnchor anchor = rect->anchorPoint();
        const Vec2 size = rect->size();
        // A 100 by 40 "TopRight" widget at (-20, 20) in a 1280 by 720 parent starts at 1280 - 20 -
        // 100 = 1160 across and 20 down.
        const Vec2 corner =
            PointOf(parentRect, anchor) + offset - CanvasAnchorFraction(anchor) * size;
        return {corner.x, corner.y, size.x, size.y};
    }
    return {parentRect.x + offset.x, parentRect.y + offset.y, parentRect.width, parentRect.height};
}

bool IsDrawnOrTouched(const GameObject& object) {
    return object.GetComponent<Sprite>() || object.GetComponent<Label>() ||
           object.GetComponent<TouchArea>();
}

}  // namespace

bool UiLayout::IsControl(const TouchArea& area) {
    if (!area.action.empty()) return true;
    // One component outside the look types is enough, even a disabled one: the test is by type
    // alone.
    for (const auto& component : area.gameObject().components()) {
        const Component* c = component.get();
        const bool look = dynamic_cast<const UiRect*>(c) || dynamic_cast<const UiAnchor*>(c) ||
                          dynamic_cast<const Panel*>(c) || dynamic_cast<const Sprite*>(c) ||
                          dynamic_cast<const Label*>(c) || dynamic_cast<const TouchArea*>(c);
        if (!look) return true;
    }
    return false;
}

std::vector<CanvasRect> UiLayout::Controls(const Scene& scene) {
    std::vector<CanvasRect> controls;
    for (const GameObject* object : DrawOrder(scene)) {
        const TouchArea* area = object->GetComponent<TouchArea>();
        if (area && area->enabled() && IsControl(*area)) controls.push_back(RectOf(*object));
    }
    return controls;
}

CanvasRect UiLayout::RectOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return Place(object, parent ? RectOf(*parent) : VisibleCanvas(object));
}

float UiLayout::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* at = &object; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            // Goes through all components, so several panels on one object each count; two at 0.5
            // leave 0.25.
            const auto* panel = dynamic_cast<const Panel*>(component.get());
            if (panel && panel->enabled()) alpha *= panel->clampedAlpha();
        }
    }
    return alpha;
}

// The nearest enabled panel decides alone: depths are not added up, and a disabled panel is passed
// over in favour of one further up.
int32_t UiLayout::DepthOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        const Panel* panel = at->GetComponent<Panel>();
        if (panel && panel->enabled()) return panel->depth;
    }
    return 0;
}

std::vector<GameObject*> UiLayout::DrawOrder(const Scene& scene) {
    std::vector<std::pair<int32_t, GameObject*>> found;
    scene.Visit([&](GameObject& object) {
        if (!object.activeSelf()) return false;
        if (IsDrawnOrTouched(object)) found.emplace_back(DepthOf(object), &object);
        return true;
    });
    // The sort has to be stable: objects of equal depth keep the scene order they were found in,
    // and so their place over one another.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> order;
    order.reserve(found.size());
    for (const auto& [depth, object] : found) order.push_back(object);
    return order;
}

}  // namespace wb
