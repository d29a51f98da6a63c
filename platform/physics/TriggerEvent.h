#pragma once

#include "platform/physics/ColliderId.h"

namespace wb {

enum class TriggerEventKind { Enter, Exit };

// One ordered pair starting or stopping to touch: `trigger` is always a trigger collider,
// `other` is any collider (a trigger too, which then gets its own event the other way round).
struct TriggerEvent {
    TriggerEventKind kind = TriggerEventKind::Enter;
    ColliderId trigger = kNoCollider;
    ColliderId other = kNoCollider;

    bool operator==(const TriggerEvent&) const = default;
};

}  // namespace wb
