#pragma once

#include <cstdint>
#include <random>

namespace wb {

// The game's random numbers, seeded once per run (--seed), so runs can be replayed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A whole number from `min` to `max`, both included.
    int32_t Int(int32_t min, int32_t max);
    // A number in [min, max).
    float Float(float min, float max);

  private:
    std::mt19937_64 engine_;
};

}  // namespace wb
