#pragma once

#include <cstddef>
#include <vector>

namespace wb {

// The last stage of the mix: a look-ahead peak limiter with a soft knee. It sees each peak
// kLookahead frames before it plays and has turned the gain down by then, so nothing leaves
// it above the ceiling and nothing needs clamping; the gain comes back up over a release
// so loud passages do not pump. Stereo-linked, so a sound keeps its place between speakers.
class MasterLimiter {
  public:
    static constexpr std::size_t kLookahead = 64;  // about 1.5 ms
    // -2.5 dBFS: even bright sounds peak at most about a decibel higher between samples,
    // so the true peak stays at or below -1 dBTP.
    static constexpr float kCeiling = 0.75f;
    static constexpr float kKneeDb = 4.0f;

    MasterLimiter();
    // In place, on interleaved stereo; what comes out is what went in kLookahead frames ago.
    void Process(float* stereo, std::size_t frames);

  private:
    float GainFor(float peak) const;

    std::vector<float> delay_;     // interleaved stereo, kLookahead frames
    std::vector<float> required_;  // the gain each of the last kLookahead + 1 frames needs
    std::vector<float> smoothed_;  // the released gain of the last kLookahead frames
    double smoothedSum_ = 0.0;
    float released_ = 1.0f;
    std::size_t head_ = 0;
    std::size_t requiredHead_ = 0;
    float releaseStep_;
};

}  // namespace wb
