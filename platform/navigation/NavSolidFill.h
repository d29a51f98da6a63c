#pragma once

#include "platform/navigation/NavGeometry.h"

class rcContext;
struct rcHeightfield;

namespace wb {

// Rasterising a box's faces leaves it hollow; this fills every grid column whose centre lies
// under the box with one solid span from its bottom to its top. The span's area is none, and
// merging with the top face's span keeps that face's walkability. False when out of memory.
bool FillSolidBox(rcContext& context, rcHeightfield& field, const NavSolidBox& box,
                  int mergeThreshold);

}  // namespace wb
