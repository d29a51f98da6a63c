#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"

namespace wb::test {

inline constexpr double kRate = SoundClip::kSampleRate;

inline std::size_t FrameAt(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// Makes the one sound "S" from its definition, which must be valid.
inline std::shared_ptr<const SoundClip> Synthesize(const std::string& soundJson) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadText(R"({"sounds": {"S": )" + soundJson + "}}", "data/sounds.json");
    EXPECT_TRUE(errors.empty()) << errors.front();
    return bank.Clip("S");
}

inline float PeakIn(const std::vector<float>& samples, double from, double to) {
    float peak = 0.0f;
    for (std::size_t i = FrameAt(from); i < FrameAt(to) && i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// Sign changes: twice the frequency of a tone, per second of the span.
inline int CrossingsIn(const std::vector<float>& samples, double from, double to) {
    int crossings = 0;
    for (std::size_t i = FrameAt(from) + 1; i < FrameAt(to) && i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

// How much the signal moves from one sample to the next: high for bright sound.
inline double Roughness(const std::vector<float>& samples, double from, double to) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = FrameAt(from) + 1; i < FrameAt(to) && i < samples.size(); ++i, ++count) {
        sum += std::abs(samples[i] - samples[i - 1]);
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace wb::test
