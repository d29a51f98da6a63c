#pragma once

namespace wb {

// An engine service with a part in the frame (physics, animation, UI input, ...).
// Systems are made on first use through Engine::system<T>() and then take their
// phase of every frame, in the order they were made.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    virtual void Input() {}       // device events become UI and joystick notifications
    virtual void Physics() {}     // transforms synced, trigger callbacks
    virtual void Animate() {}     // controllers, events, root motion, agents
    virtual void EndOfFrame() {}  // after destructions and a scene change
};

}  // namespace wb
