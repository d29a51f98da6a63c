#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/LoudnessMeter.h"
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

std::shared_ptr<const SoundClip> Tone(double hz, float level, std::size_t frames,
                                      bool music = false) {
    auto clip = std::make_shared<SoundClip>();
    clip->music = music;
    for (std::size_t i = 0; i < frames; ++i) {
        clip->samples.push_back(
            level * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / 44100.0)));
    }
    return clip;
}

class MixerTest : public ::testing::Test {
  protected:
    // `frames` more frames of what the mixer plays, stereo interleaved. What plays comes
    // out kLatencyFrames late, so the first call skips that much (silence until then).
    std::vector<float> Stereo(std::size_t frames) {
        if (!primed_) {
            std::vector<float> lead(Mixer::kLatencyFrames * Mixer::kChannels);
            mixer.Mix(lead.data(), Mixer::kLatencyFrames);
            for (float sample : lead) EXPECT_EQ(sample, 0.0f);
            primed_ = true;
        }
        std::vector<float> stereo(frames * Mixer::kChannels, 123.0f);
        mixer.Mix(stereo.data(), frames);
        return stereo;
    }
    // The left channel; checks the right one matches.
    std::vector<float> Mix(std::size_t frames) {
        const std::vector<float> stereo = Stereo(frames);
        std::vector<float> left;
        for (std::size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
            left.push_back(stereo[2 * i]);
        }
        return left;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    Mixer mixer;
    bool primed_ = false;
};

TEST_F(MixerTest, NothingPublishedIsSilence) {
    EXPECT_EQ(Mix(8), std::vector<float>(8, 0.0f));
}

TEST_F(MixerTest, VoicesAddAndEachIsScaledByItsVolume) {
    mixer.Publish(
        {{1, Constant(0.25f, 200), 0, 1.0f, false}, {2, Constant(0.5f, 200), 0, 0.5f, false}});
    for (float sample : Mix(16)) EXPECT_FLOAT_EQ(sample, 0.5f * Mixer::kEffectsGain);
}

// However loud the voices, the master bus keeps every sample under full scale by turning
// the gain down smoothly, never by clamping: the true peak stays at or below -1 dBTP.
TEST_F(MixerTest, LoudVoicesAreLimitedUnderFullScaleWithoutClamping) {
    struct Case {
        const char* what;
        std::vector<Voice> voices;
    };
    const std::vector<Case> cases = {
        {"two steady full-scale levels",
         {{1, Constant(0.8f, 20000), 0, 1.0f, false}, {2, Constant(0.8f, 20000), 0, 1.0f, false}}},
        {"the same below zero",
         {{3, Constant(-0.8f, 20000), 0, 1.0f, false},
          {4, Constant(-0.8f, 20000), 0, 1.0f, false}}},
        {"four loud tones",
         {{5, Tone(110, 0.9f, 20000), 0, 1.0f, false},
          {6, Tone(440, 0.9f, 20000), 0, 1.0f, false},
          {7, Tone(3520, 0.9f, 20000), 0, 1.0f, false},
          {8, Tone(9000, 0.9f, 20000), 0, 1.0f, false}}},
    };
    for (const Case& c : cases) {
        Mixer fresh;
        fresh.Publish(c.voices);
        std::vector<float> out(16000 * 2);
        fresh.Mix(out.data(), 16000);
        const LoudnessReport report = LoudnessMeter::Measure(out, 2);
        EXPECT_EQ(report.clampedSamples, 0) << c.what;
        EXPECT_LE(report.samplePeak, MasterLimiter::kCeiling) << c.what;
        EXPECT_LE(report.truePeakDbtp, -1.0) << c.what;
        EXPECT_GT(report.samplePeak, 0.65) << c.what;  // limited, not silenced
    }
}

TEST_F(MixerTest, AVoiceThatEndsMidBufferFallsSilentAndStaysSilent) {
    const Voice tail{1, Constant(0.5f, 100), 60, 1.0f, false};
    mixer.Publish({tail});
    const std::vector<float> mixed = Mix(64);
    // It joined 60 frames in, so it rises over a few milliseconds instead of jumping.
    EXPECT_LT(mixed[0], 0.01f);
    EXPECT_GT(mixed[39], 0.0f);
    for (std::size_t i = 40; i < 64; ++i) EXPECT_EQ(mixed[i], 0.0f) << i;
    // The frame thread may still list it for a frame: it must not start over.
    mixer.Publish({tail});
    EXPECT_EQ(Mix(200), std::vector<float>(200, 0.0f));
}

TEST_F(MixerTest, ALoopingVoiceWrapsToItsStart) {
    mixer.Publish({{1, Ramp(10), 0, 1.0f, true}});
    const std::vector<float> mixed = Mix(12);
    EXPECT_FLOAT_EQ(mixed[9], 0.009f * Mixer::kEffectsGain);
    EXPECT_EQ(mixed[10], 0.0f);
    EXPECT_FLOAT_EQ(mixed[11], 0.001f * Mixer::kEffectsGain);
}

TEST_F(MixerTest, AOneShotStartsAtItsFirstSampleAndKeepsItsOwnCursor) {
    const auto clip = Ramp(300);
    mixer.Publish({{7, clip, 0, 1.0f, false}});
    EXPECT_EQ(mixer.TakeStarted(), std::vector<uint64_t>{});  // not before the device mixes
    const std::vector<float> first = Mix(3);
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_FLOAT_EQ(first[2], 0.002f * Mixer::kEffectsGain);
    EXPECT_EQ(mixer.TakeStarted(), std::vector<uint64_t>{7});
    // Published again with the frame thread's (stale) position: the sound runs on, and
    // a new volume glides in rather than jumping.
    mixer.Publish({{7, clip, 0, 0.5f, false}});
    const std::vector<float> next = Mix(200);
    EXPECT_GT(next[0], 0.0f);
    EXPECT_NEAR(next[199], 0.5f * 0.202f * Mixer::kEffectsGain, 1e-3f);
    EXPECT_EQ(mixer.lateStarts(), 0);
}

TEST_F(MixerTest, AVoiceJoiningPastItsStartIsCountedAndFadesIn) {
    mixer.Publish({{2, Constant(0.5f, 5000), 1000, 1.0f, false}});
    const std::vector<float> mixed = Mix(600);
    EXPECT_LT(mixed[0], 0.01f);
    EXPECT_NEAR(mixed[599], 0.5f * Mixer::kEffectsGain, 1e-3f);
    EXPECT_EQ(mixer.lateStarts(), 1);
}

struct StopCase {
    const char* what;
    bool music;
    double leastSeconds, mostSeconds;  // of the fade out
};

class StoppedVoice : public MixerTest, public ::testing::WithParamInterface<StopCase> {};

// A sound stopped (or its scene gone) fades instead of cutting off: music over most of a
// second, so a scene change does not stop it dead; anything else within milliseconds.
TEST_P(StoppedVoice, FadesOutOverItsTime) {
    const StopCase& c = GetParam();
    mixer.Publish({{1, Constant(0.5f, 200000), 0, 1.0f, true, 0.0f, 1.0f,
                    c.music ? Bus::Music : Bus::Effects}});
    Mix(4000);
    mixer.Publish({});
    const std::vector<float> after = Mix(static_cast<std::size_t>(1.2 * 44100));
    std::size_t silentFrom = after.size();
    while (silentFrom > 0 && after[silentFrom - 1] == 0.0f) --silentFrom;
    const double seconds = static_cast<double>(silentFrom) / 44100.0;
    EXPECT_GE(seconds, c.leastSeconds) << c.what;
    EXPECT_LE(seconds, c.mostSeconds) << c.what;
    for (std::size_t i = 1; i < silentFrom; ++i) EXPECT_LE(after[i], after[i - 1]) << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoppedVoice,
                         ::testing::Values(StopCase{"music", true, 0.5, 1.0},
                                           StopCase{"an effect", false, 0.002, 0.02}),
                         [](const auto& test) { return test.param.music ? "Music" : "Effect"; });

TEST_F(MixerTest, MusicFadesInFromItsDownbeat) {
    mixer.Publish({{1, Constant(0.5f, 100000), 0, 1.0f, true, 0.0f, 1.0f, Bus::Music}});
    const std::vector<float> mixed = Mix(4000);
    EXPECT_LT(mixed[0], 0.01f);
    EXPECT_GT(mixed[3999], 0.3f);
    for (std::size_t i = 1; i < mixed.size(); ++i) EXPECT_GE(mixed[i], mixed[i - 1]) << i;
}

// Left of centre is louder on the left, and the centre is as loud as an unpanned sound.
TEST_F(MixerTest, APannedVoiceLeansToItsSide) {
    mixer.Publish({{1, Constant(0.25f, 5000), 0, 1.0f, false, -0.6f}});
    const std::vector<float> stereo = Stereo(100);
    EXPECT_GT(stereo[198], stereo[199] * 2.0f);
    EXPECT_GT(stereo[199], 0.0f);
}

TEST_F(MixerTest, AFasterRatePlaysHigherAndEndsSooner) {
    mixer.Publish({{1, Ramp(400), 0, 1.0f, false, 0.0f, 2.0f}});
    const std::vector<float> mixed = Mix(300);
    EXPECT_FLOAT_EQ(mixed[10], 0.020f * Mixer::kEffectsGain);
    EXPECT_EQ(mixed[250], 0.0f);
}

// An open dialog ducks the music 4-6 dB; effects keep their level.
TEST_F(MixerTest, DuckedMusicDropsUnderTheEffects) {
    const Voice music{1, Constant(0.2f, 200000), 0, 1.0f, true, 0.0f, 1.0f, Bus::Music};
    mixer.Publish({music});
    const float open = Mix(20000).back();
    mixer.SetMusicDucked(true);
    const float ducked = Mix(20000).back();
    const double db = 20.0 * std::log10(ducked / open);
    EXPECT_LE(db, -4.0);
    EXPECT_GE(db, -6.0);
    mixer.SetMusicDucked(false);
    EXPECT_NEAR(Mix(20000).back(), open, 1e-4f);
}

TEST_F(MixerTest, TheRoomReverbRingsOnAfterAnEffectEnds) {
    mixer.SetReverb(0.3f, 1.0f);
    mixer.Publish({{1, Tone(300, 0.5f, 4410), 0, 1.0f, false}});
    Stereo(4410);
    const std::vector<float> tail = Stereo(44100 / 4);
    EXPECT_GT(Peak(tail), 0.005f);
    // Wide: the two sides ring differently.
    EXPECT_NE(tail[1000], tail[1001]);
    mixer.SetReverb(0.0f, 1.0f);
    Stereo(44100 * 3);
    EXPECT_EQ(Peak(Stereo(100)), 0.0f);
}

}  // namespace
}  // namespace wb::test
