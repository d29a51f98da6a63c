/*
 * Feeds hand-made clips to the mixer and compares the samples that come out. Publish gives it the
 * current list of voices, each with an id, a clip, a start position, a volume and a loop flag, and
 * Mix then fills a buffer and moves the voices on. The mixer keeps a cursor per id between calls,
 * so the order of Publish and Mix within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace wb::test {
namespace {

std::shared_ptr<const SoundClip> Constant(float level, std::size_t frames) {
    auto clip = std::make_shared<SoundClip>();
    clip->samples.assign(frames, level);
    return clip;
}

// Sample i is i/1000, so a mixed value tells which sample it came from.
std::shared_ptr<const SoundClip> Ramp(std::size_t frames) {
    auto clip = std::make_shared<SoundClip>();
    for (std::size_t i = 0; i < frames; ++i)
        clip->samples.push_back(static_cast<float>(i) / 1000.0f);
    return clip;
}

class MixerTest : public ::testing::Test {
  protected:
    // The left channel of `frames` mixed frames; checks the right one matches.
    std::vector<float> Mix(std::size_t frames) {
        // The filler of 123 is no valid sample, so it shows up if the mixer leaves a place
        // unwritten or adds to what was there.
        std::vector<float> stereo(frames * Mixer::kChannels, 123.0f);
        mixer.Mix(stereo.data(), frames);
        std::vector<float> left;
        for (std::size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
            left.push_back(stereo[2 * i]);
        }
        return left;
    }
    Mixer mixer;
};

TEST_F(MixerTest, NothingPublishedIsSilence) {
    EXPECT_EQ(Mix(8), std::vector<float>(8, 0.0f));
}

TEST_F(MixerTest, VoicesAddAndEachIsScaledByItsVolume) {
    // 0.25 * 1 + 0.5 * 0.5 = 0.5.
    mixer.Publish(
        {{1, Constant(0.25f, 100), 0, 1.0f, false}, {2, Constant(0.5f, 100), 0, 0.5f, false}});
    for (float sample : Mix(16)) EXPECT_FLOAT_EQ(sample, 0.5f);
}

TEST_F(MixerTest, TheSumIsClampedToFullScaleBothWays) {
    // The voices add up to 1.6, which must come out as 1 and not wrap or overshoot.
    mixer.Publish(
        {{1, Constant(0.8f, 100), 0, 1.0f, false}, {2, Constant(0.8f, 100), 0, 1.0f, false}});
    for (float sample : Mix(4)) EXPECT_EQ(sample, 1.0f);
    // New ids make these new voices, with no cursor carried over from the first pair.
    mixer.Publish(
        {{3, Constant(-0.8f, 100), 0, 1.0f, false}, {4, Constant(-0.8f, 100), 0, 1.0f, false}});
    for (float sample : Mix(4)) EXPECT_EQ(sample, -1.0f);
}

TEST_F(MixerTest, AVoiceThatEndsMidBufferFallsSilentAndStaysSilent) {
    // It joins at sample 60 of 100, so 40 samples are left to play.
    const Voice tail{1, Constant(0.5f, 100), 60, 1.0f, false};
    mixer.Publish({tail});
    const std::vector<float> mixed = Mix(64);
    for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(mixed[i], i < 40 ? 0.5f : 0.0f) << i;
    // The frame thread may still list it for a frame: it must not start over.
    mixer.Publish({tail});
    EXPECT_EQ(Mix(8), std::vector<float>(8, 0.0f));
}

TEST_F(MixerTest, ALoopingVoiceWrapsToItsStart) {
    mixer.Publish({{1, Ramp(10), 8, 1.0f, true}});
    // Samples 8 and 9 end the clip of ten, then 0, 1 and 2 follow in the same buffer.
    EXPECT_EQ(Mix(5), (std::vector<float>{0.008f, 0.009f, 0.0f, 0.001f, 0.002f}));
}

TEST_F(MixerTest, AVoiceKeepsItsOwnCursorAcrossPublishesAndTakesTheNewVolume) {
    const auto clip = Ramp(100);
    mixer.Publish({{7, clip, 0, 1.0f, false}});
    EXPECT_EQ(Mix(3), (std::vector<float>{0.0f, 0.001f, 0.002f}));
    // Published again with the frame thread's (stale) position: the sound runs on.
    mixer.Publish({{7, clip, 0, 0.5f, false}});
    // Three samples are already played, so 3 and 4 come next at half volume: 0.003 * 0.5 = 0.0015.
    EXPECT_EQ(Mix(2), (std::vector<float>{0.0015f, 0.002f}));
}

TEST_F(MixerTest, AVoiceNoLongerPublishedStopsAndANewOneJoinsAtItsPosition) {
    const auto clip = Ramp(100);
    mixer.Publish({{1, clip, 0, 1.0f, false}});
    Mix(4);
    mixer.Publish({{2, clip, 50, 1.0f, false}});
    // Both voices share a clip, yet voice 2 starts at 50 and not at 4, because cursors belong to
    // ids.
    EXPECT_EQ(Mix(2), (std::vector<float>{0.05f, 0.051f}));
}

}  // namespace
}  // namespace wb::test
