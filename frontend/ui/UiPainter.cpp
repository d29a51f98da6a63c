/*
 * Paints the widgets under the UI root in two walks over UiLayout's draw order. The first draws
 * each object's sprites, joysticks and labels; the second, DrawPrompts, comes after it so that the
 * focus ring and key badges lie over the widgets. Sprites go to the batch in window pixels, while
 * the rest is drawn through Canvas2D in canvas units. The painter holds nothing but a reference to
 * the SpritePainter, so each call shows the scene and the UiSystem as they stand.
 */
#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/text/LabelText.h"
#include "frontend/ui/UiRoot.h"
#include "platform/Scene.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

constexpr float kKnobShare = 0.4f;  // of the ring's radius, for a joystick without a thumb
constexpr float kRingThickness = 4.0f;
// Multiplied by each run's own alpha: a run at 0.5 casts a shadow at 0.3, so fading text takes its
// shadow with it.
constexpr float kShadowAlpha = 0.6f;
// On a small window the canvas shrinks; text stops shrinking here, where it is still read.
constexpr float kSmallestReadablePixels = 10.0f;
// Of a label's box that text grown for a small window may fill: it keeps clear of the edges
// of the button it names.
constexpr float kGrownTextShare = 0.9f;
// The focus ring, just outside the button; the key badges, in canvas units.
constexpr float kFocusGap = 5.0f;
constexpr float kFocusThickness = 4.0f;
constexpr Vec4 kFocusColor{1.0f, 0.84f, 0.25f, 1.0f};
constexpr float kBadgeHeight = 24.0f;
constexpr float kBadgeText = 16.0f;
constexpr float kBadgePadding = 6.0f;

Rect ToRect(const CanvasRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// A thumb that is active and carries an enabled Sprite is painted by Draw's walk as a widget, so
// DrawJoystick must not add a knob as well. With the sprite disabled, the painted knob takes its
// place.
bool ThumbDrawsItself(const Joystick& joystick) {
    if (!joystick.thumb || !joystick.thumb->activeInHierarchy()) return false;
    const Sprite* sprite = joystick.thumb->GetComponent<Sprite>();
    return sprite && sprite->enabled();
}

}  // namespace

void UiPainter::Draw(const Scene& scene, Canvas2D& canvas, TextRenderer& text) {
    const float scale = canvas.space().scale();
    for (const GameObject* object : UiLayout::DrawOrder(scene)) {
        if (!IsUnderUiRoot(*object)) continue;
        const CanvasRect rect = UiLayout::RectOf(*object);
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (const auto* sprite = dynamic_cast<const Sprite*>(component.get())) {
                // The batch works in pixels, so the box is converted and the scale goes along for
                // SpritePainter's own canvas-unit sizes: at scale 0.5 its 16-unit corner limit
                // becomes 8 pixels.
                sprites_.Draw(canvas.pixels(), *sprite, canvas.space().ToPixels(ToRect(rect)),
                              scale);
            } else if (const auto* joystick = dynamic_cast<const Joystick*>(component.get())) {
                DrawJoystick(*joystick, rect, canvas);
            } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
                DrawLabel(*label, rect, canvas, text);
            }
        }
    }
    DrawPrompts(scene, canvas, text);
}

void UiPainter::DrawPrompts(const Scene& scene, Canvas2D& canvas, TextRenderer& text) {
    UiSystem& ui = scene.engine().system<UiSystem>();
    if (!ui.keysInUse()) return;
    if (const TouchArea* focused = ui.focused()) {
        const CanvasRect rect = focused->rect();
        ShapeStyle ring;
        ring.color = kFocusColor;
        // Half the smaller side plus the gap is exactly half the grown box, so a square area gets
        // a true circle: 80 by 80 gives a 90 by 90 ring with radius 45. Shapes other than "circle"
        // take a fixed corner instead.
        ring.cornerRadius = std::min(rect.width, rect.height) * 0.5f + kFocusGap;
        if (focused->shape != "circle") ring.cornerRadius = 10.0f;
        ring.ringThickness = kFocusThickness;
        canvas.DrawShape({rect.x - kFocusGap, rect.y - kFocusGap, rect.width + 2.0f * kFocusGap,
                          rect.height + 2.0f * kFocusGap},
                         ring);
    }
    const bool pad = ui.lastDevice() == InputEvent::Device::Pad;
    const InputBindings& bindings = ui.bindings();
    for (const GameObject* object : UiLayout::DrawOrder(scene)) {
        const TouchArea* area = object->GetComponent<TouchArea>();
        if (!area || !area->isActiveAndEnabled() || !IsUnderUiRoot(*object)) continue;
        std::string caption;
        if (!area->action.empty()) {
            caption = pad ? bindings.ButtonOf(area->action) : bindings.KeyOf(area->action);
        } else if (area->command == UiSystem::kBack) {
            caption = pad ? "B" : "Escape";
        }
        // The badge appears only where this area is the topmost one at its own centre, so a button
        // covered there by another area shows none. An area with neither an action nor the back
        // command has no caption and stops here too.
        if (caption.empty() || ui.TopMostAreaAt(area->center()) != area) continue;
        DrawBadge(InputBindings::ShortName(caption), area->rect(), canvas, text);
    }
}

void UiPainter::DrawBadge(const std::string& caption, const CanvasRect& rect, Canvas2D& canvas,
                          TextRenderer& text) {
    TextStyle style;
    style.face = FontFace::Bold;
    // The readable limit is turned into canvas units: at scale 0.5 it is 20, which beats 16, and
    // the badge then grows around the measured text.
    style.size = std::max(kBadgeText, kSmallestReadablePixels / canvas.space().scale());
    style.align = TextAlign::Center;
    const std::vector<TextRun> runs = {{caption, Vec4(1.0f)}};
    const Vec2 box = text.Measure(runs, style);
    const float height = std::max(kBadgeHeight, box.y + 4.0f);
    // Never narrower than it is high, so a single letter sits in a circle and a longer caption in
    // a pill: text 60 wide and 20 high gives 72 by 24.
    const float width = std::max(height, box.x + 2.0f * kBadgePadding);
    // On the top-right corner, half outside, so the button's own picture stays readable.
    const Rect badge{rect.right() - width * 0.75f, rect.y - height * 0.25f, width, height};
    canvas.FillRoundedRect(badge, height * 0.5f, Vec4(0.05f, 0.05f, 0.08f, 0.9f));
    ShapeStyle edge;
    edge.color = Vec4(1.0f, 1.0f, 1.0f, 0.8f);
    edge.cornerRadius = height * 0.5f;
    edge.ringThickness = 1.5f;
    canvas.DrawShape(badge, edge);
    text.Draw(runs, {badge.x + width * 0.5f, badge.y + (height - box.y) * 0.5f}, style);
}

void UiPainter::DrawJoystick(const Joystick& joystick, const CanvasRect& rect, Canvas2D& canvas) {
    const float alpha = UiLayout::AlphaOf(joystick.gameObject());
    // Written as "not greater" so that a NaN is turned away along with zero and negative values;
    // the radius below is tested the same way.
    if (!(alpha > 0.0f)) return;
    const Vec2 center = rect.center();
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    if (!(radius > 0.0f)) return;
    canvas.FillCircle(center, radius, Vec4(0.02f, 0.02f, 0.05f, 0.35f * alpha));
    canvas.DrawRing(center, radius, kRingThickness, Vec4(0.9f, 0.92f, 1.0f, 0.55f * alpha));
    // The ring is already drawn by now: a thumb with its own sprite replaces the knob alone.
    if (ThumbDrawsItself(joystick)) return;

    Vec2 knob = center;
    float knobRadius = radius * kKnobShare;
    if (joystick.thumb) {
        const CanvasRect thumb = UiLayout::RectOf(*joystick.thumb);
        knob = thumb.center();
        // A thumb without a size still places the knob, which then keeps its share of the ring:
        // radius 100 gives a knob of 40.
        if (thumb.width > 0.0f && thumb.height > 0.0f) {
            knobRadius = std::min(thumb.width, thumb.height) * 0.5f;
        }
    } else {
        const Vec2 deflection = joystick.deflection();
        const float reach = joystick.radius > 0.0f ? joystick.radius : radius;
        // Deflection counts y upward and the canvas downward, hence the sign. With the centre at
        // (200, 300) and a reach of 100, a deflection of (0, 1) puts the knob at (200, 200).
        knob = center + Vec2(deflection.x, -deflection.y) * reach;
    }
    canvas.FillCircle(knob + Vec2(0.0f, 3.0f), knobRadius, Vec4(0.0f, 0.0f, 0.0f, 0.3f * alpha));
    canvas.FillCircle(knob, knobRadius, Vec4(0.86f, 0.88f, 0.95f, 0.8f * alpha));
    canvas.DrawRing(knob, knobRadius, 2.5f, Vec4(1.0f, 1.0f, 1.0f, 0.9f * alpha));
}

void UiPainter::DrawLabel(const Label& label, const CanvasRect& rect, Canvas2D& canvas,
                          TextRenderer& text) {
    const std::vector<TextRun> runs = LabelText::Runs(label);
    if (runs.empty() || label.fontSize <= 0) return;
    TextStyle style;
    style.face = FontFace::Bold;
    style.size = static_cast<float>(label.fontSize);
    style.align = LabelText::Align(label);
    style.wrapWidth = std::max(label.wrapWidth, 0.0f);
    const float readable = kSmallestReadablePixels / canvas.space().scale();
    // Only text below the limit is resized. DrawnSize gets the width measured at the requested
    // size and the room in the box to weigh the growth against. This must be settled before the
    // text is measured again below, since that result places it.
    if (readable > style.size) {
        style.size = LabelText::DrawnSize(static_cast<float>(label.fontSize), readable,
                                          text.Measure(runs, style).x, rect.width * kGrownTextShare,
                                          style.wrapWidth > 0.0f);
    }
    const float x = style.align == TextAlign::Left     ? rect.x
                    : style.align == TextAlign::Center ? rect.x + rect.width * 0.5f
                                                       : rect.right();
    const Vec2 box = text.Measure(runs, style);
    // Text 30 high in a box of 50 starts 10 below the top; text 60 high starts at the top, so its
    // first line stays in the box.
    const float y = box.y <= rect.height ? rect.y + (rect.height - box.y) * 0.5f : rect.y;

    // One whole pixel down and right, whatever the window's size.
    const float pixel = 1.0f / canvas.space().scale();
    // The offset is a whole number of pixels expressed in canvas units: scale 2 gives 2 pixels, or
    // 1 unit, and scale 0.5 gives 1 pixel, or 2 units.
    const float drop = std::max(1.0f, std::round(canvas.space().scale())) * pixel;
    std::vector<TextRun> shadow = runs;
    for (TextRun& run : shadow) run.color = Vec4(0.0f, 0.0f, 0.0f, run.color.w * kShadowAlpha);
    text.Draw(shadow, {x + drop, y + drop}, style);
    text.Draw(runs, {x, y}, style);
}

}  // namespace wb
