#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

// What a recording of the game's sound measures like, the way mastering engineers measure:
// integrated loudness and true peak after ITU-R BS.1770 (K-weighted, gated 400 ms blocks;
// peaks between samples found by four-times oversampling), samples pinned at full scale, and
// clicks at the start of sounds (a sound that starts partway into its clip jumps, and the
// jump is heard as a burst of energy above 8 kHz in its first 3 ms).
struct LoudnessReport {
    double integratedLufs = -70.0;  // -70 or below: silence
    double truePeakDbtp = -120.0;
    double samplePeak = 0.0;           // largest |sample|
    int64_t clampedSamples = 0;        // samples at or beyond full scale
    int64_t onsets = 0;                // sounds starting out of quiet
    int64_t onsetClicks = 0;           // of which start with a click
    std::vector<double> clickSeconds;  // where those start
    double seconds = 0.0;
};

class LoudnessMeter {
  public:
    static constexpr double kSampleRate = 44100.0;

    // `interleaved` holds `frames` frames of `channels` (1 or 2) samples at kSampleRate.
    static LoudnessReport Measure(const float* interleaved, std::size_t frames, int channels);
    static LoudnessReport Measure(const std::vector<float>& interleaved, int channels) {
        return Measure(interleaved.data(), interleaved.size() / static_cast<std::size_t>(channels),
                       channels);
    }

    // Of the energy above 8 kHz in the first 23 ms of a mono sound, the share in its first
    // 3 ms, 0..1: a clean start ramps up and keeps it small; a start that jumps from silence
    // to a large sample puts a burst there and makes it large.
    static double OnsetHighShare(const float* mono, std::size_t frames);
    // What OnsetHighShare must stay under for a start to count as clean.
    static constexpr double kClickShare = 0.5;

    static double IntegratedLufs(const float* interleaved, std::size_t frames, int channels);
    static double TruePeak(const float* interleaved, std::size_t frames, int channels);
};

}  // namespace wb
