#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace wb {

// A small room: parallel feedback combs into series all-passes per channel (the classic
// Schroeder design), slightly different lengths left and right so the tail is wide. The
// combs' feedback is set from the time the tail takes to fall by 60 dB.
class RoomReverb {
  public:
    RoomReverb();
    void SetTail(float seconds);
    // Adds the reverb of mono `input` to interleaved stereo `out`.
    void Process(const float* input, float* out, std::size_t frames);

  private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float feedback = 0.0f;
        float damped = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    static constexpr std::size_t kCombs = 4;
    static constexpr std::size_t kAllPasses = 2;

    std::array<std::array<Comb, kCombs>, 2> combs_;
    std::array<std::array<AllPass, kAllPasses>, 2> allPasses_;
    float tail_ = -1.0f;
};

}  // namespace wb
