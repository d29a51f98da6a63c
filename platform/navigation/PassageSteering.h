#pragma once

#include <glm/vec2.hpp>

#include "platform/navigation/NavMesh.h"

namespace wb {

// Bends a walk that heads at a wall toward an opening in it (a doorway, a gap between
// walls), so a character passes a doorway it roughly heads for instead of running into the
// post beside it. Posts and corners act as if rounded off: a heading within `coneDegrees`
// of the opening's axis, from up to `reach` in front of the wall, comes out through the
// opening. A heading that meets no wall within reach, runs along the wall more than at it,
// or already leads through, is kept.
class PassageSteering {
  public:
    struct Settings {
        float reach = 3.5f;
        float coneDegrees = 45.0f;
    };

    // `heading` is a unit direction over the ground (x, z); so is the result. `axis`, when
    // given, carries the axis of the opening steered through from one step to the next (zero
    // for none): a character on a post's bevel keeps to the doorway it was heading for.
    static glm::vec2 Steer(const NavMesh& mesh, const NavMesh::Spot& from, glm::vec2 heading,
                           const Settings& settings, glm::vec2* axis = nullptr);
};

}  // namespace wb
