#pragma once

#include <cstdint>

namespace wb {

// Detour polygon flags: every polygon is walkable, and a closed blocker's are also blocked,
// which the query filter excludes.
inline constexpr uint16_t kNavPolyWalkable = 1 << 0;
inline constexpr uint16_t kNavPolyBlocked = 1 << 1;

}  // namespace wb
