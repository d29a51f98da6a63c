/*
 * Adds up the power of windowed frames, one sum per frequency bin, and answers each question from
 * those sums. The shares and the centroid divide by total(), so the number of frames cancels out
 * and silence gives 0.
 */
#include "platform/audio/SoundSpectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/audio/Fft.h"
#include "platform/audio/SoundClip.h"

namespace wb {
namespace {

constexpr std::size_t kFrame = 2048;

}  // namespace

SoundSpectrum SoundSpectrum::Of(const std::vector<float>& samples) {
    SoundSpectrum spectrum;
    // Real samples give an upper half that mirrors the lower, so bins 0 to 1024 suffice.
    spectrum.power_.assign(kFrame / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    // A clip shorter than a frame is zero-padded; a longer one is walked half a frame apart.
    for (std::size_t start = 0; start == 0 || start + kFrame <= samples.size();
         start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            // The window starts at 0 and reaches 1 at i = 1024; two frames half overlapping add up
            // to 1 where they meet.
            const double window =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFrame);
            const double sample = start + i < samples.size() ? samples[start + i] : 0.0;
            frame[i] = sample * window;
        }
        Fft(frame);
        for (std::size_t bin = 0; bin < spectrum.power_.size(); ++bin) {
            spectrum.power_[bin] += std::norm(frame[bin]);
        }
    }
    return spectrum;
}

double SoundSpectrum::ShareBetween(double lowHz, double highHz) const {
    double inside = 0.0;
    for (std::size_t bin = 0; bin < power_.size(); ++bin) {
        // The upper end is left out, so neighbouring bands never count a bin twice.
        if (HzOf(bin) >= lowHz && HzOf(bin) < highHz) inside += power_[bin];
    }
    return total() > 0.0 ? inside / total() : 0.0;
}

double SoundSpectrum::CentroidHz() const {
    double weighted = 0.0;
    for (std::size_t bin = 0; bin < power_.size(); ++bin) weighted += HzOf(bin) * power_[bin];
    return total() > 0.0 ? weighted / total() : 0.0;
}

double SoundSpectrum::PeakHz() const {
    const auto peak = std::max_element(power_.begin(), power_.end());
    // Silence gives bin 0, so 0 Hz.
    return HzOf(static_cast<std::size_t>(peak - power_.begin()));
}

double SoundSpectrum::ShareNear(const std::vector<double>& frequencies, double ratio) const {
    double near = 0.0;
    for (std::size_t bin = 0; bin < power_.size(); ++bin) {
        const double hz = HzOf(bin);
        const bool close = std::any_of(frequencies.begin(), frequencies.end(),
                                       [&](double f) { return std::abs(hz - f) <= f * ratio; });
        // A bin close to two of the frequencies still counts once.
        if (close) near += power_[bin];
    }
    return total() > 0.0 ? near / total() : 0.0;
}

double SoundSpectrum::HzOf(std::size_t bin) const {
    return static_cast<double>(bin) * SoundClip::kSampleRate / static_cast<double>(kFrame);
}

double SoundSpectrum::total() const {
    double sum = 0.0;
    for (double p : power_) sum += p;
    return sum;
}

}  // namespace wb
