#pragma once

#include "platform/Engine.h"

namespace wb {

// Floor the characters can walk on: a flat rectangle of `size` (x by z) centred on its
// object. Static box colliders standing on it are walls and pillars.
class WalkableArea final : public Component {
  public:
    Vec3 size{10.0f, 0.0f, 10.0f};
};

// Closes the walkable surface under its box while its object is active and the
// component enabled: a closed gate. Opening the gate (switching it off) clears the way.
class PathBlocker final : public Component {
  public:
    Vec3 size{2.0f, 3.0f, 0.5f};
};

}  // namespace wb
