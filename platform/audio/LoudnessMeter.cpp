/*
 * Measures a whole recording held in memory, asking three separate things of it: how loud it is,
 * how high it peaks between samples, and whether its sounds start with a click. Measure runs the
 * loudness and peak passes over the interleaved samples, then folds them to mono and scans that in
 * millisecond steps for onsets, handing each one to OnsetHighShare. Every pass builds its own
 * filters, which start from silence, so calls do not affect each other. The one thing kept between
 * calls is the interpolation table.
 */
#include "platform/audio/LoudnessMeter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace wb {
namespace {

constexpr double kRate = LoudnessMeter::kSampleRate;

// A second-order section, direct form I.
class Biquad {
  public:
    // Dividing by a0 here lets Process leave it out of its sum; a0 must not be zero.
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

    // The output depends on the two samples before, so an instance belongs to one channel of one
    // signal and must be fed in order.
    double Process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value moves first; the other way round both slots would hold the newest
        // sample.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

    // The three feed-forward terms add up to zero, so a constant offset gives no output once the
    // filter settles. hz must lie below half the sample rate.
    static Biquad HighPass(double hz, double q) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    }

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// BS.1770's K-weighting, its two stages designed for this sample rate from their analog
// prototypes (the same design that gives the standard's coefficients at 48 kHz).
class KWeighting {
  public:
    double Process(double x) { return highPass_.Process(shelf_.Process(x)); }

  private:
    // Leaves the lowest frequencies at unity and lifts the highest by vh, 10^(4/20) or about 1.58
    // in amplitude.
    static Biquad Shelf() {
        const double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
        const double q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        return {vh + vb * k / q + k * k, 2.0 * (k * k - vh),  vh - vb * k / q + k * k,
                1.0 + k / q + k * k,     2.0 * (k * k - 1.0), 1.0 - k / q + k * k};
    }
    static Biquad HighPass() {
        const double k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
        const double q = 0.5003270373238773;
        return {1.0, -2.0, 1.0, 1.0 + k / q + k * k, 2.0 * (k * k - 1.0), 1.0 - k / q + k * k};
    }

    Biquad shelf_ = Shelf();
    Biquad highPass_ = HighPass();
};

// Steep enough that the body of a thud or a chord stays out of the share above 8 kHz.
class HighBand {
  public:
    double Process(double x) { return second_.Process(first_.Process(x)); }

  private:
    // The two Q values make a fourth-order Butterworth high-pass, 24 dB per octave. A section's
    // gain at its corner equals its Q, so at 8 kHz the pair gives 0.5412 * 1.3066 = 0.707, or -3
    // dB.
    Biquad first_ = Biquad::HighPass(8000.0, 0.5412);
    Biquad second_ = Biquad::HighPass(8000.0, 1.3066);
};

// A mean square of 0.01 gives -20.691. Zero has no logarithm, so it gets a floor far below both
// gates.
double Lufs(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -120.0;
}

// Four-times oversampling by a windowed sinc, 12 taps per phase.
constexpr int kOversample = 4;
constexpr int kTapsPerPhase = 12;

// One row of taps per quarter-sample offset. TruePeak lays a row over its history with tap 0 on
// the oldest sample.
std::array<std::array<double, kTapsPerPhase>, kOversample> InterpolationTaps() {
    std::array<std::array<double, kTapsPerPhase>, kOversample> taps{};
    constexpr int total = kOversample * kTapsPerPhase;
    for (int phase = 0; phase < kOversample; ++phase) {
        for (int tap = 0; tap < kTapsPerPhase; ++tap) {
            const int index = tap * kOversample + phase;
            // Distance from the centre in input samples, from -6 to 5.75. Index 24 (phase 0, tap
            // 6) is exactly 0, where the sinc formula would divide zero by zero.
            const double t = (index - total / 2.0) / kOversample;
            const double sinc =
                t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
            const double window =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (index + 0.5) / total);
            taps[static_cast<std::size_t>(phase)][static_cast<std::size_t>(tap)] = sinc * window;
        }
    }
    return taps;
}

}  // namespace

// Channel energies are added, not averaged, so the same signal in two channels reads about 3 dB
// louder than in one. Under 0.4 s there is no full block and the result is -70.
double LoudnessMeter::IntegratedLufs(const float* interleaved, std::size_t frames, int channels) {
    // Mean square of the K-weighted sum over 100 ms steps; blocks are four steps.
    const auto step = static_cast<std::size_t>(kRate / 10.0);
    // One filter per channel, since each carries its own history.
    std::vector<KWeighting> weighting(static_cast<std::size_t>(channels));
    std::vector<double> steps;
    double sum = 0.0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            const double y = weighting[static_cast<std::size_t>(channel)].Process(
                interleaved[frame * static_cast<std::size_t>(channels) +
                            static_cast<std::size_t>(channel)]);
            sum += y * y;
        }
        // A step is 4410 frames. What is left after the last full step is never pushed and does
        // not count.
        if ((frame + 1) % step == 0) {
            steps.push_back(sum / static_cast<double>(step));
            sum = 0.0;
        }
    }
    std::vector<double> blocks;
    // Each block starts one step after the last, so neighbours share 300 ms; one second has 10
    // steps and gives 7 blocks.
    for (std::size_t i = 3; i < steps.size(); ++i) {
        blocks.push_back((steps[i - 3] + steps[i - 2] + steps[i - 1] + steps[i]) / 4.0);
    }
    // Averages energies, not decibels, over the blocks strictly louder than the gate; 0 means none
    // passed.
    auto meanAbove = [&](double gateLufs) {
        double total = 0.0;
        std::size_t count = 0;
        for (double block : blocks) {
            if (Lufs(block) <= gateLufs) continue;
            total += block;
            ++count;
        }
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double ungated = meanAbove(-70.0);
    if (ungated <= 0.0) return -70.0;
    // The second gate follows the recording itself: if the first pass averages -20, blocks at -30
    // or below are dropped, so pauses do not pull the result down.
    const double gated = meanAbove(Lufs(ungated) - 10.0);
    return gated > 0.0 ? Lufs(gated) : -70.0;
}

double LoudnessMeter::TruePeak(const float* interleaved, std::size_t frames, int channels) {
    static const auto taps = InterpolationTaps();
    double peak = 0.0;
    for (int channel = 0; channel < channels; ++channel) {
        // Starts silent for each channel, so one channel's end does not run into the next one's
        // beginning.
        std::array<double, kTapsPerPhase> history{};
        std::size_t head = 0;
        // Six frames of silence follow the end. A sample enters at tap 11 and reaches the centre,
        // tap 6, only five frames later, so without them peaks around the last samples would be
        // missed.
        for (std::size_t frame = 0; frame < frames + kTapsPerPhase / 2; ++frame) {
            const double x = frame < frames
                                 ? interleaved[frame * static_cast<std::size_t>(channels) +
                                               static_cast<std::size_t>(channel)]
                                 : 0.0;
            // The samples themselves count too, so the result is never below the plain sample
            // peak, even where the windowed taps come out slightly lower.
            peak = std::max(peak, std::abs(x));
            history[head] = x;
            // Once moved on, head points at the oldest sample, which is where the taps start
            // reading.
            head = (head + 1) % kTapsPerPhase;
            for (const auto& phase : taps) {
                double y = 0.0;
                for (std::size_t tap = 0; tap < kTapsPerPhase; ++tap) {
                    y += phase[tap] * history[(head + tap) % kTapsPerPhase];
                }
                peak = std::max(peak, std::abs(y));
            }
        }
    }
    return peak;
}

// The filter starts from silence, so a first sample far from zero acts as a jump and its burst
// lands in the first 132 frames. The whole window is 1014 frames, or fewer if the sound ends
// sooner.
double LoudnessMeter::OnsetHighShare(const float* mono, std::size_t frames) {
    const auto first = static_cast<std::size_t>(kRate * 0.003);
    const auto whole = std::min(frames, static_cast<std::size_t>(kRate * 0.023));
    HighBand high;
    double firstEnergy = 0.0;
    double wholeEnergy = 0.0;
    for (std::size_t i = 0; i < whole; ++i) {
        const double h = high.Process(mono[i]);
        if (i < first) firstEnergy += h * h;
        wholeEnergy += h * h;
    }
    // Highs under about -70 dBFS at the start are no click anyone hears.
    const bool audible = firstEnergy / static_cast<double>(first) > 1e-7;
    // Audible means firstEnergy is above zero, and wholeEnergy includes it, so the division never
    // meets zero.
    return audible ? firstEnergy / wholeEnergy : 0.0;
}

LoudnessReport LoudnessMeter::Measure(const float* interleaved, std::size_t frames, int channels) {
    LoudnessReport report;
    report.seconds = static_cast<double>(frames) / kRate;
    const std::size_t samples = frames * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < samples; ++i) {
        const double magnitude = std::abs(interleaved[i]);
        report.samplePeak = std::max(report.samplePeak, magnitude);
        if (magnitude >= 1.0) ++report.clampedSamples;
    }
    report.integratedLufs = IntegratedLufs(interleaved, frames, channels);
    const double truePeak = TruePeak(interleaved, frames, channels);
    report.truePeakDbtp = truePeak > 0.0 ? 20.0 * std::log10(truePeak) : -120.0;

    // Onsets: a millisecond whose energy rises well above the 20 ms before it, out of
    // near-quiet, at most one every 30 ms.
    const auto millisecond = static_cast<std::size_t>(kRate / 1000.0);
    // A millisecond is cut to 44 whole frames here. Onset positions are counted in the same steps,
    // so they still point at the right frames.
    std::vector<float> mono(frames);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double sum = 0.0;
        for (int channel = 0; channel < channels; ++channel) {
            sum += interleaved[frame * static_cast<std::size_t>(channels) +
                               static_cast<std::size_t>(channel)];
        }
        mono[frame] = static_cast<float>(sum / channels);
    }
    std::vector<double> energy;
    for (std::size_t start = 0; start + millisecond <= frames; start += millisecond) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + millisecond; ++i) {
            sum += static_cast<double>(mono[i]) * mono[i];
        }
        energy.push_back(sum / static_cast<double>(millisecond));
    }
    constexpr std::size_t kBefore = 20;
    constexpr std::size_t kApart = 30;
    constexpr double kRise = 10.0;     // 10 dB over what came before
    constexpr double kAudible = 1e-6;  // -60 dBFS
    std::size_t last = 0;
    bool any = false;
    // Starts where 20 earlier steps exist to compare with, so a sound already running at the first
    // frame is not an onset.
    for (std::size_t ms = kBefore; ms < energy.size(); ++ms) {
        // any is needed because last begins at 0, which would otherwise rule out onsets at steps
        // 20 to 29.
        if (any && ms - last < kApart) continue;
        double before = 0.0;
        for (std::size_t i = ms - kBefore; i < ms; ++i) before += energy[i];
        before /= kBefore;
        // After digital silence a step needs only 1e-6. After a mean of 1e-5 it needs 1e-4 plus
        // the small constant, so a sound over a louder bed must stand out by 10 dB.
        if (energy[ms] < kAudible || energy[ms] < kRise * before + kAudible / 10.0) continue;
        any = true;
        last = ms;
        ++report.onsets;
        const std::size_t from = ms * millisecond;
        if (OnsetHighShare(mono.data() + from, frames - from) > kClickShare) {
            ++report.onsetClicks;
            report.clickSeconds.push_back(static_cast<double>(from) / kRate);
        }
    }
    return report;
}

}  // namespace wb
