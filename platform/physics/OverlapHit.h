/*
 * One collider touched by a sphere query; equality compares both id and trigger flag.
 */
#pragma once

#include "platform/physics/ColliderId.h"

namespace wb {

struct OverlapHit {
    ColliderId id = kNoCollider;
    bool isTrigger = false;

    bool operator==(const OverlapHit&) const = default;
};

}  // namespace wb
