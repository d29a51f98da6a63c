/*
 * Adds an echoing tail to stereo output from a mono input. The constructor sizes the delay lines,
 * SetTail derives each comb's feedback from its line's length, and Process runs each sample
 * through the combs and then the all-passes of both sides. The lines keep their contents between
 * calls, so a tail carries on from one block to the next.
 */
#include "platform/audio/RoomReverb.h"

#include <cmath>

#include "platform/audio/SoundClip.h"

namespace wb {
namespace {

// Mutually prime lengths, in frames at 44.1 kHz, so the echoes do not line up.
constexpr std::array<std::size_t, 4> kCombFrames = {1116, 1188, 1277, 1356};
constexpr std::array<std::size_t, 2> kAllPassFrames = {556, 441};
constexpr std::size_t kSpread = 23;  // the right channel's lengths are this much longer
constexpr float kAllPassFeedback = 0.5f;
constexpr float kDamping = 0.3f;  // the tail darkens as it fades, as stone rooms do
constexpr float kInputGain = 0.25f;

}  // namespace

RoomReverb::RoomReverb() {
    for (std::size_t side = 0; side < 2; ++side) {
        for (std::size_t i = 0; i < kCombs; ++i) {
            combs_[side][i].buffer.assign(kCombFrames[i] + side * kSpread, 0.0f);
        }
        for (std::size_t i = 0; i < kAllPasses; ++i) {
            allPasses_[side][i].buffer.assign(kAllPassFrames[i] + side * kSpread, 0.0f);
        }
    }
    // The lines must have their sizes first, since SetTail reads them. 1 differs from the initial
    // tail_ of -1, so the feedback really is computed.
    SetTail(1.0f);
}

void RoomReverb::SetTail(float seconds) {
    if (seconds == tail_) return;
    tail_ = seconds;
    for (auto& side : combs_) {
        for (Comb& comb : side) {
            const float delay = static_cast<float>(comb.buffer.size()) / SoundClip::kSampleRate;
            // A comb of 1116 frames delays by about 0.025 s, so a 1 s tail gives a feedback near
            // 0.84.
            comb.feedback = seconds > 0.0f ? std::pow(10.0f, -3.0f * delay / seconds) : 0.0f;
        }
    }
}

void RoomReverb::Process(const float* input, float* out, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float in = input[frame] * kInputGain;
        for (std::size_t side = 0; side < 2; ++side) {
            float wet = 0.0f;
            for (Comb& comb : combs_[side]) {
                // Read before the slot is overwritten below, which makes the delay the buffer's
                // whole length.
                const float delayed = comb.buffer[comb.index];
                comb.damped = delayed * (1.0f - kDamping) + comb.damped * kDamping;
                comb.buffer[comb.index] = in + comb.damped * comb.feedback;
                comb.index = (comb.index + 1) % comb.buffer.size();
                wet += delayed;
            }
            for (AllPass& pass : allPasses_[side]) {
                const float delayed = pass.buffer[pass.index];
                const float written = wet + delayed * kAllPassFeedback;
                pass.buffer[pass.index] = written;
                pass.index = (pass.index + 1) % pass.buffer.size();
                wet = delayed - written * kAllPassFeedback;
            }
            out[frame * 2 + side] += wet;
        }
    }
}

}  // namespace wb
