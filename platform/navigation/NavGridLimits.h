#pragma once

#include "platform/navigation/NavAgentSettings.h"

namespace wb {

// One Recast polygon mesh is a single grid; beyond this the heightfield alone would take
// hundreds of megabytes, which is never a level and always a unit mistake.
inline constexpr int kMaxNavGridCells = 2048;
// A margin of cells on every side keeps even a lone wall of no depth on a grid of some size.
inline constexpr float kNavBoundsMarginCells = 2.0f;

// The widest level, in metres along either ground axis, one navigation mesh covers.
inline float MaxNavExtent(const NavAgentSettings& settings = {}) {
    return (static_cast<float>(kMaxNavGridCells) - 2.0f * kNavBoundsMarginCells - 1.0f) *
           settings.cellSize;
}

}  // namespace wb
