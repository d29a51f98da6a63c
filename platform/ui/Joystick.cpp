/*
 * Turns a drag, the movement keys or the gamepad stick into one deflection and reports it to
 * subscribers. UiSystem feeds the drag calls and then Notify, which reads the deflection, moves
 * the thumb and calls the handlers. The moving_ flag links frames: it is set while off centre, and
 * EndMove clears it, so a move gets a single end whether it stops by release or by disabling.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace wb {
namespace {

// The dead zone's upper limit: a joystick that is all dead zone would never move.
constexpr float kLargestDeadZone = 0.95f;

Vec2 LimitedToUnitLength(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

// Removing the old entry first keeps one per owner; the new one gets a fresh id and goes to the
// back of the calling order.
void Joystick::Subscribe(Component& owner, MoveHandler onMove, EndHandler onEnd) {
    Unsubscribe(owner);
    subscribers_.push_back(
        {nextSubscriberId_++, Ref<Component>(owner), std::move(onMove), std::move(onEnd)});
}

void Joystick::Unsubscribe(const Component& owner) {
    std::erase_if(subscribers_, [&](const Subscriber& s) { return s.owner == &owner; });
}

Vec2 Joystick::deflection() const {
    if (dragging_) return OutsideDeadZone(DragDeflection());
    const UiSystem* ui = engine().findSystem<UiSystem>();
    if (!ui) return Vec2(0.0f);
    const Vec2 keys = ui->movementKeys();
    // Keys skip the dead zone, and any key deflection hides the stick.
    return keys != Vec2(0.0f) ? keys : OutsideDeadZone(ui->stick());
}

void Joystick::BeginDrag(Vec2 canvasPoint) {
    dragging_ = true;
    dragPoint_ = canvasPoint;
}

void Joystick::DragTo(Vec2 canvasPoint) {
    dragPoint_ = canvasPoint;
}

void Joystick::Notify() {
    const Vec2 now = deflection();
    MoveThumb(now);
    if (now == Vec2(0.0f)) {
        EndMove();
        return;
    }
    // Set before the handlers run, so one that disables the joystick still triggers the move end.
    moving_ = true;
    ForEachSubscriber([&](const Subscriber& s) {
        if (s.onMove) s.onMove(now);
    });
}

void Joystick::OnCreate() {
    engine().system<UiSystem>().Register(*this);
    if (deadZone >= 0.0f && deadZone <= kLargestDeadZone) return;
    engine().console().Warn(ObjectPath(gameObject()) + ": Joystick: dead zone " +
                            std::to_string(deadZone) + " is outside 0.." +
                            std::to_string(kLargestDeadZone) + "; using the nearest");
}

void Joystick::OnDisable() {
    dragging_ = false;
    MoveThumb(Vec2(0.0f));
    EndMove();
}

float Joystick::FullDeflectionRadius() const {
    if (radius > 0.0f) return radius;
    const CanvasRect rect = UiLayout::RectOf(gameObject());
    return std::min(rect.width, rect.height) * 0.5f;
}

Vec2 Joystick::DragDeflection() const {
    const float full = FullDeflectionRadius();
    if (!(full > 0.0f)) return Vec2(0.0f);
    const Vec2 offset = (dragPoint_ - UiLayout::RectOf(gameObject()).center()) / full;
    // With a radius of 100, a point 50 right of and 30 above the centre gives (0.5, 0.3).
    return LimitedToUnitLength({offset.x, -offset.y});  // canvas y grows downward
}

Vec2 Joystick::OutsideDeadZone(Vec2 raw) const {
    // Clamping would let NaN through, so a dead zone that is not finite counts as 0.
    const float dead =
        std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, kLargestDeadZone) : 0.0f;
    const Vec2 limited = LimitedToUnitLength(raw);
    const float length = glm::length(limited);
    // Also catches zero length when the dead zone is 0, which would otherwise divide by zero
    // below.
    if (length <= dead) return Vec2(0.0f);
    // Rescales the length from dead..1 to 0..1 and keeps the direction: with a dead zone of 0.15,
    // length 0.575 becomes 0.425 / 0.85 = 0.5.
    return limited * ((length - dead) / (1.0f - dead) / length);
}

void Joystick::MoveThumb(Vec2 shown) {
    if (!thumb) return;
    const float full = FullDeflectionRadius();
    const float depth = thumb->transform().localPosition().z;
    thumb->transform().SetLocalPosition({shown.x * full, -shown.y * full, depth});
}

void Joystick::EndMove() {
    if (!moving_) return;
    moving_ = false;
    ForEachSubscriber([](const Subscriber& s) {
        if (s.onEnd) s.onEnd();
    });
}

template <class Call>
void Joystick::ForEachSubscriber(Call&& call) {
    std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
    // Iterates over a copy because handlers may change the list. Matching by id, not owner, means
    // a handler replaced during the pass is not called, and its replacement waits for the next
    // pass.
    const std::vector<Subscriber> snapshot = subscribers_;
    for (const Subscriber& s : snapshot) {
        const bool stillSubscribed =
            std::any_of(subscribers_.begin(), subscribers_.end(),
                        [&](const Subscriber& current) { return current.id == s.id; });
        if (stillSubscribed && s.owner) call(s);
    }
}

}  // namespace wb

using wb::Joystick;

WB_COMPONENT(Joystick) {
    type.Field("deadZone", &Joystick::deadZone)
        .Field("radius", &Joystick::radius)
        .Field("thumb", &Joystick::thumb);
}
