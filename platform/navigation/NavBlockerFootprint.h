#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/navigation/NavBlocker.h"

namespace wb {

// The ground a blocker closes to an agent's centre: its box seen from above, grown by the
// agent radius so a body never overlaps a closed gate. Convex, in (x, z).
std::vector<glm::vec2> NavBlockerFootprint(const NavBlocker& blocker, float agentRadius);

// The lowest and highest point of the blocker's box.
glm::vec2 NavBlockerHeightRange(const NavBlocker& blocker);

}  // namespace wb
