#pragma once

#include <cstdint>

#include "platform/Engine.h"

namespace wb {

// Groups widgets: its alpha multiplies into every widget on its object and below it (a
// menu fades as one), and its depth lifts them all over widgets of lower depth, whatever
// their place in the scene (see UiLayout's draw order).
class Panel final : public Component {
  public:
    float alpha = 1.0f;
    int32_t depth = 0;

    // Alpha kept within 0..1; anything unreadable counts as fully transparent.
    float clampedAlpha() const;

    void OnCreate() override;
};

}  // namespace wb
