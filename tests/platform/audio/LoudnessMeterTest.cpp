#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/MasterLimiter.h"

namespace wb::test {
namespace {

constexpr double kRate = LoudnessMeter::kSampleRate;

// Interleaved stereo, the same tone in both channels.
std::vector<float> StereoTone(double hz, double amplitude, double seconds, double phase = 0.0) {
    std::vector<float> out;
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(
            amplitude *
            std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate + phase));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

// The reference points of loudness metering (EBU Tech 3341): a 1 kHz stereo sine at
// -23 dBFS reads -23 LUFS, -33 dBFS reads -33; quiet blocks under the gates do not count.
TEST(LoudnessMeter, ReadsTheReferenceTonesAndGatesSilenceOut) {
    struct Case {
        const char* what;
        std::vector<float> signal;
        double lufs;
    };
    std::vector<float> withSilence = StereoTone(1000, std::pow(10.0, -23.0 / 20.0), 10.0);
    withSilence.insert(withSilence.end(), static_cast<std::size_t>(20 * kRate * 2), 0.0f);
    const std::vector<Case> cases = {
        {"-23 dBFS", StereoTone(1000, std::pow(10.0, -23.0 / 20.0), 20.0), -23.0},
        {"-33 dBFS", StereoTone(1000, std::pow(10.0, -33.0 / 20.0), 20.0), -33.0},
        {"-23 dBFS, then twice as long in silence", withSilence, -23.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LoudnessMeter::Measure(c.signal, 2).integratedLufs, c.lufs, 0.15) << c.what;
    }
    EXPECT_LE(LoudnessMeter::Measure(std::vector<float>(88200, 0.0f), 2).integratedLufs, -70.0);
}

// A tone at a quarter of the rate sampled 45 degrees off its crests never shows its peak
// in a sample; the true peak finds it.
TEST(LoudnessMeter, FindsThePeakBetweenSamplesAndCountsClampedOnes) {
    const std::vector<float> tone = StereoTone(kRate / 4.0, 0.5, 1.0, std::numbers::pi / 4.0);
    const LoudnessReport report = LoudnessMeter::Measure(tone, 2);
    EXPECT_NEAR(report.samplePeak, 0.5 * std::sqrt(0.5), 1e-3);
    EXPECT_NEAR(report.truePeakDbtp, 20.0 * std::log10(0.5), 0.3);
    EXPECT_EQ(report.clampedSamples, 0);

    std::vector<float> clipped = StereoTone(200, 1.5, 0.1);
    int64_t pinned = 0;
    for (float& sample : clipped) {
        sample = std::clamp(sample, -1.0f, 1.0f);
        pinned += std::abs(sample) == 1.0f ? 1 : 0;
    }
    EXPECT_GT(pinned, 0);
    EXPECT_EQ(LoudnessMeter::Measure(clipped, 2).clampedSamples, pinned);
}

// A thud that starts at its first sample ramps up; the same thud started 20 ms in jumps
// from silence and clicks.
TEST(LoudnessMeter, TellsACleanStartFromAJump) {
    std::vector<float> thud;
    for (int i = 0; i < 8000; ++i) {
        const double t = i / kRate;
        thud.push_back(static_cast<float>(std::min(1.0, t / 0.003) * std::exp(-t * 8.0) * 0.5 *
                                          std::sin(2.0 * std::numbers::pi * 110.0 * t)));
    }
    const std::vector<float> late(thud.begin() + 882 + 5, thud.end());
    EXPECT_LT(LoudnessMeter::OnsetHighShare(thud.data(), thud.size()), LoudnessMeter::kClickShare);
    EXPECT_GT(LoudnessMeter::OnsetHighShare(late.data(), late.size()), LoudnessMeter::kClickShare);

    // In a recording: quiet, the clean thud, quiet, the late one.
    std::vector<float> recording(static_cast<std::size_t>(kRate / 2), 0.0f);
    recording.insert(recording.end(), thud.begin(), thud.end());
    recording.insert(recording.end(), static_cast<std::size_t>(kRate / 2), 0.0f);
    recording.insert(recording.end(), late.begin(), late.end());
    const LoudnessReport report = LoudnessMeter::Measure(recording, 1);
    EXPECT_EQ(report.onsets, 2);
    EXPECT_EQ(report.onsetClicks, 1);
}

// Whatever comes in, nothing leaves the limiter above its ceiling, and what is quiet
// enough leaves as it came, only later.
TEST(MasterLimiter, HoldsEveryPeakUnderTheCeilingAndLeavesQuietSoundAlone) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-3.0f, 3.0f);
    std::vector<float> loud(20000);
    for (std::size_t i = 0; i < loud.size(); ++i) {
        // Bursts of loud noise between quiet stretches.
        loud[i] = (i / 1500) % 2 ? noise(random) : 0.01f * noise(random);
    }
    MasterLimiter limiter;
    std::vector<float> out = loud;
    limiter.Process(out.data(), out.size() / 2);
    for (float sample : out) EXPECT_LE(std::abs(sample), MasterLimiter::kCeiling);

    MasterLimiter untouched;
    std::vector<float> quiet = StereoTone(440, 0.3, 0.1);
    std::vector<float> passed = quiet;
    untouched.Process(passed.data(), passed.size() / 2);
    const std::size_t delay = MasterLimiter::kLookahead * 2;
    for (std::size_t i = delay; i < passed.size(); ++i) {
        EXPECT_NEAR(passed[i], quiet[i - delay], 1e-4f) << i;
    }
}

}  // namespace
}  // namespace wb::test
