#include "platform/save/Sodium.h"

#include <sodium.h>

namespace wb {

bool SodiumReady() {
    // A function-local static is initialised exactly once, even under concurrent calls.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace wb
