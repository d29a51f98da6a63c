#pragma once

#include <compare>
#include <functional>
#include <vector>

#include "platform/physics/ColliderId.h"
#include "platform/physics/TriggerEvent.h"

namespace wb {

// Remembers which (trigger, other) pairs touched at the last step and turns the next step's
// touching set into Enter and Exit events. Pairs that end for a reason other than moving
// apart (a side disabled, removed, re-layered) are forgotten here, so they end silently and
// a later touch is a fresh Enter.
class TriggerPairTracker {
  public:
    struct Pair {
        ColliderId trigger = kNoCollider;
        ColliderId other = kNoCollider;

        auto operator<=>(const Pair&) const = default;
    };

    // `touching` may come in any order and hold repeats. Events are appended: every Exit
    // first, then every Enter, each group sorted by trigger id and then other id.
    void Update(std::vector<Pair> touching, std::vector<TriggerEvent>& events);

    void ForgetCollider(ColliderId id);
    void ForgetAsTrigger(ColliderId id);
    void ForgetIf(const std::function<bool(const Pair&)>& shouldForget);

    const std::vector<Pair>& Touching() const { return touching_; }

  private:
    std::vector<Pair> touching_;  // sorted, no repeats
};

}  // namespace wb
