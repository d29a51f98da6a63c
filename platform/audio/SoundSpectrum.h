#pragma once

#include <vector>

namespace wb {

// Where the energy of a sound lies in frequency: the average power spectrum of its samples
// (Hann-windowed frames of 2048 samples, half overlapping). Measures what a clip sounds
// like without ears: a thud keeps low, a whoosh sits in a band, a chime in a few lines.
class SoundSpectrum {
  public:
    static SoundSpectrum Of(const std::vector<float>& samples);

    // Share of the whole energy from `lowHz` up to `highHz`, 0..1.
    double ShareBetween(double lowHz, double highHz) const;
    // The energy-weighted mean frequency.
    double CentroidHz() const;
    // The strongest frequency.
    double PeakHz() const;
    // Share of the energy within `ratio` (0.03: three percent) of the given frequencies.
    double ShareNear(const std::vector<double>& frequencies, double ratio) const;

  private:
    double HzOf(std::size_t bin) const;
    double total() const;

    std::vector<double> power_;  // per bin, from 0 Hz up to half the sample rate
};

}  // namespace wb
