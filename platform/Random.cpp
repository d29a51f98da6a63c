/*
 * Draws uniform numbers from one shared engine, so results depend on the seed and the order of
 * calls.
 */
#include "platform/Random.h"

#include <utility>

namespace wb {

int32_t Random::Int(int32_t min, int32_t max) {
    if (max < min) std::swap(min, max);
    return std::uniform_int_distribution<int32_t>(min, max)(engine_);
}

float Random::Float(float min, float max) {
    // An empty or NaN range returns without advancing the engine.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

}  // namespace wb
