#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// A simple solid for the window build to draw: a primitive shape of a size and a
// colour, on its object's transform. Low-poly characters are built from several.
class Mesh final : public Component {
  public:
    std::string shape = "box";  // box, sphere, capsule, cylinder, cone, plane
    Vec3 size{1.0f};            // full extents along the object's axes
    Vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    bool emissive = false;    // glows: unlit, drawn additively when translucent
    bool blobShadow = false;  // a soft dark disc on the floor below it
};

}  // namespace wb
