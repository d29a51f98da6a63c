#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Engine.h"

namespace wb {

// The on-screen joystick, on an object with a touch area (bottom left of the HUD). Its
// deflection is x right, y up, of length at most 1, and comes from, first to last:
//   - a pointer dragged from its area: the offset from the centre of its rectangle over the
//     full-deflection radius;
//   - the movement actions (WASD / arrows), combined and normalised;
//   - the gamepad stick.
// A drag or the stick inside the dead zone counts as none; past it, the deflection grows
// from 0 again, so there is no jump at the edge. Every frame it is off centre, subscribers
// get the deflection; the frame it returns (released, or back in the dead zone, or the
// joystick switched off) they get one move end.
class Joystick final : public Component {
  public:
    using MoveHandler = std::function<void(Vec2 deflection)>;
    using EndHandler = std::function<void()>;

    float deadZone = 0.15f;  // part of the full deflection, 0..1
    float radius = 0.0f;     // canvas pixels of full deflection; 0: half the smaller side
    // A child that rests at the centre and is moved with the deflection, so the player sees it.
    Ref<GameObject> thumb;

    // One subscription per owner: subscribing again replaces the handlers. Owners that are
    // gone are skipped.
    void Subscribe(Component& owner, MoveHandler onMove, EndHandler onEnd);
    void Unsubscribe(const Component& owner);

    Vec2 deflection() const;
    bool dragging() const { return dragging_; }

    // Driven by UiSystem.
    void BeginDrag(Vec2 canvasPoint);
    void DragTo(Vec2 canvasPoint);
    void EndDrag() { dragging_ = false; }
    // Once per frame, in the input phase.
    void Notify();

    void OnCreate() override;
    void OnDisable() override;

  private:
    struct Subscriber {
        uint64_t id;
        Ref<Component> owner;
        MoveHandler onMove;
        EndHandler onEnd;
    };

    float FullDeflectionRadius() const;
    Vec2 DragDeflection() const;
    Vec2 OutsideDeadZone(Vec2 raw) const;
    void MoveThumb(Vec2 shown);
    void EndMove();
    // Handlers may subscribe or unsubscribe others: each call checks its subscription is
    // still there.
    template <class Call>
    void ForEachSubscriber(Call&& call);

    std::vector<Subscriber> subscribers_;
    uint64_t nextSubscriberId_ = 1;
    Vec2 dragPoint_{0.0f};
    bool dragging_ = false;
    bool moving_ = false;
};

}  // namespace wb
