#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

class Label;

// What the three currency counters share: the count read from the saved game when the
// counter is created, and its label rebuilt as "X{0}" every frame.
struct CurrencyCounter {
    static void Load(Component& counter, const char* savedKey, int32_t& count, Ref<Label>& label);
    static void Show(const Ref<Label>& label, int32_t count);
};

}  // namespace wb
