#pragma once

#include <cstdint>

namespace wb {

// Handed out by a CollisionWorld from a counter, so an id never comes back while the world
// lives: a component holding a stale id can never reach someone else's collider.
using ColliderId = std::uint32_t;

// Never handed out; Add returns it when it refuses a collider.
inline constexpr ColliderId kNoCollider = 0;

}  // namespace wb
