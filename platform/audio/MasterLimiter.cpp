#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundClip.h"

namespace wb {
namespace {

constexpr float kReleaseSeconds = 0.12f;

}  // namespace

MasterLimiter::MasterLimiter()
    : delay_(kLookahead * 2, 0.0f),
      required_(kLookahead + 1, 1.0f),
      smoothed_(kLookahead, 1.0f),
      smoothedSum_(static_cast<double>(kLookahead)),
      releaseStep_(1.0f - std::exp(-1.0f / (kReleaseSeconds * SoundClip::kSampleRate))) {}

// Infinite ratio above the ceiling, eased in over the knee below it.
float MasterLimiter::GainFor(float peak) const {
    if (peak <= 0.0f) return 1.0f;
    const float levelDb = 20.0f * std::log10(peak);
    const float ceilingDb = 20.0f * std::log10(kCeiling);
    const float over = levelDb - (ceilingDb - kKneeDb / 2.0f);
    if (over <= 0.0f) return 1.0f;
    const float reductionDb = over < kKneeDb ? over * over / (2.0f * kKneeDb) : levelDb - ceilingDb;
    return std::pow(10.0f, -reductionDb / 20.0f);
}

void MasterLimiter::Process(float* stereo, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* sample = stereo + frame * 2;
        required_[requiredHead_] = GainFor(std::max(std::abs(sample[0]), std::abs(sample[1])));
        // The least gain any frame of the look-ahead (and the one leaving it) needs; the
        // release only ever lowers it, so the average over the look-ahead never exceeds
        // what the frame leaving it needs: the gain has come down smoothly by its peak.
        const float held = *std::min_element(required_.begin(), required_.end());
        released_ = std::min(held, released_ + (1.0f - released_) * releaseStep_);
        smoothedSum_ += released_ - smoothed_[head_];
        smoothed_[head_] = released_;
        const auto gain = static_cast<float>(smoothedSum_ / static_cast<double>(kLookahead));

        float* delayed = &delay_[head_ * 2];
        const float left = delayed[0];
        const float right = delayed[1];
        delayed[0] = sample[0];
        delayed[1] = sample[1];
        // Gain a touch under what the ceiling needs, against rounding in the running sum
        // (Mixer::kEffectsGain counts it).
        sample[0] = left * std::min(gain, 1.0f) * 0.9999f;
        sample[1] = right * std::min(gain, 1.0f) * 0.9999f;
        head_ = (head_ + 1) % kLookahead;
        requiredHead_ = (requiredHead_ + 1) % required_.size();
    }
}

}  // namespace wb
