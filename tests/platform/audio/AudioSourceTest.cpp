/*
 * Runs small scripted games without a window and checks what their audio sources do, at three
 * depths: what a source reports as playing, which voices the audio system lists for the mixer, and
 * which samples come out when a fake device pulls. Time moves only when a test calls Step, and one
 * tick is worth 735 samples, so every duration can be worked out by hand. With no device attached,
 * voices advance by game ticks; with one attached, a new sound waits at its first sample until the
 * device has pulled. The device is a local of the test, so it has to be detached before it goes
 * out of scope wherever the game outlives it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// Plays its object's source as soon as it starts, which is before the frame's audio phase.
class PlayOnFirstFrame : public Component {
  public:
    // Needs an AudioSource on the same object, since the result is used without a check.
    void OnStart() override { GetComponent<AudioSource>()->Play(); }
};

}  // namespace wb::test

using wb::test::PlayOnFirstFrame;
// The scene below names the component by this unqualified name.
WB_COMPONENT(PlayOnFirstFrame) {}

namespace wb::test {
namespace {

// At 44100 samples a second and 735 a tick, Half is 22050 samples or 30 ticks, Blip 4410 or 6
// ticks, and Long 220500 or 300 ticks. With an attack of 0 the square waves stand at full level
// from their first sample, which the peak checks rely on. Broken lacks its frequency, so it must
// be reported and never play.
constexpr const char* kSounds = R"({"sounds": {
    "Half": {"length": 0.5, "layers": [{"wave": "square", "frequency": 441, "attack": 0}]},
    "Blip": {"length": 0.1, "layers": [{"wave": "square", "frequency": 441, "attack": 0}]},
    "Long": {"length": 5, "layers": [{"wave": "square", "frequency": 441, "attack": 0}]},
    "Broken": {"length": 0.1, "layers": [{"wave": "sine"}]}}})";

// Music is the one source that plays by itself, so every test begins with exactly one Half voice,
// and the counts below include it. Torch loops but waits for Play, and sits under Room so that
// silencing a parent can be tested. Greeter stays inactive until a test wakes it.
constexpr const char* kScene = R"({"objects": [
    {"name": "Speaker", "components": {"AudioSource": {"clip": "sound:Half", "volume": 0.5}}},
    {"name": "Music", "components": {"AudioSource": {"clip": "sound:Half", "loop": true,
                                                      "playOnStart": true}}},
    {"name": "Button", "components": {"AudioSource": {"clip": "sound:Blip", "volume": 0.8,
                                                       "uiSound": true}}},
    {"name": "Greeter", "active": false, "components": {"AudioSource": {"clip": "sound:Half"},
                                                         "PlayOnFirstFrame": {}}},
    {"name": "Room", "children": [
        {"name": "Torch", "components": {"AudioSource": {"clip": "sound:Half", "loop": true}}}]}
]})";

class AudioSourceTest : public ::testing::Test {
  protected:
    // The files have to exist before Start reads them. The closing Step counts as a tick of the
    // music: tests that work out its position add one to their own steps.
    void SetUp() override {
        game.WriteFile("sounds.json", kSounds);
        game.WriteScene("Main", kScene);
        game.Start("Main");
        game.Step();
    }
    AudioSource& Source(const std::string& path) { return game.Get<AudioSource>(path); }
    AudioSystem& audio() { return game.engine().system<AudioSystem>(); }
    // The voices of one source, as the mixer will get them.
    std::vector<Voice> VoicesOf(const std::string& clip) {
        // Matches by the clip's name, so sources that share a sound are counted together. The
        // voices are copies: a position read from them is a snapshot and does not move with later
        // steps.
        std::vector<Voice> found;
        for (const Voice& voice : audio().ActiveVoices()) {
            if (voice.clip->name == clip) found.push_back(voice);
        }
        return found;
    }

    TestGame game;
};

struct PlayCase {
    // Becomes part of the generated test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* what;
    std::function<void(AudioSource&)> play;
};

class AHalfSecondSound : public AudioSourceTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AHalfSecondSound, PlaysForThirtyTicksThenEnds) {
    AudioSource& speaker = Source("Speaker");
    EXPECT_FALSE(speaker.isPlaying());
    GetParam().play(speaker);
    EXPECT_TRUE(speaker.isPlaying());
    // 29 ticks are 21315 samples, short of the clip's 22050; the two ticks that follow bring it to
    // 22785, past the end. The exact boundary at tick 30 is left unchecked.
    game.Step(29);
    EXPECT_TRUE(speaker.isPlaying());
    game.Step(2);
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(VoicesOf("Half").size() == 1u);  // only the looping music is left
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AHalfSecondSound,
    ::testing::Values(
        PlayCase{"Play", [](AudioSource& s) { s.Play(); }},
        PlayCase{"PlayOneShot", [](AudioSource& s) { s.PlayOneShot(SoundRef{"Half"}, 1.0f); }},
        PlayCase{"ByMessage", [](AudioSource& s) { s.gameObject().SendMessage("Play"); }},
        PlayCase{"WhileGameTimeIsStopped",
                 [](AudioSource& s) {
                     // Sound runs on real ticks, not on scaled game time, so a paused game must
                     // still let the clip end after the same 30 ticks.
                     s.engine().time().SetTimeScale(0.0f);
                     s.Play();
                 }}),
    [](const ::testing::TestParamInfo<PlayCase>& test) { return std::string(test.param.what); });

TEST_F(AudioSourceTest, ASoundStartedEarlyInAFrameCountsFromTheNextOne) {
    game.Object("Greeter").SetActive(true);
    game.Step();  // OnStart plays it, before the audio system moves voices on
    AudioSource& greeter = Source("Greeter");
    ASSERT_TRUE(greeter.isPlaying());
    // Had the waking frame counted too, the voice would now be at 30 * 735 = 22050, the full
    // length of the clip, and would no longer be playing.
    game.Step(29);
    EXPECT_TRUE(greeter.isPlaying());
    game.Step(2);
    EXPECT_FALSE(greeter.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndItsPositionWraps) {
    AudioSource& music = Source("Music");
    EXPECT_TRUE(music.isPlaying());  // playOnStart
    // Together with the step in SetUp this makes 201 ticks, or 147735 samples. Six whole rounds of
    // 22050 take away 132300 and leave 15435, which is 21 ticks into the seventh round.
    game.Step(200);
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(VoicesOf("Half").size(), 1u);
    // 201 ticks of 735 samples, folded into the 22050 samples of the clip.
    EXPECT_EQ(VoicesOf("Half").front().position, (201 * 735) % 22050);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndOneShotsOverlapIt) {
    AudioSource& speaker = Source("Speaker");
    speaker.Play();
    game.Step(20);
    // Without the restart the clip would end 10 ticks from here, and the check after 20 more would
    // fail. The two one-shots must neither replace it nor each other; at 6 ticks each they are
    // over by then.
    speaker.Play();
    speaker.PlayOneShot(SoundRef{"Blip"}, 1.0f);
    speaker.PlayOneShot(SoundRef{"Blip"}, 1.0f);
    EXPECT_EQ(VoicesOf("Blip").size(), 2u);
    game.Step(20);
    EXPECT_TRUE(speaker.isPlaying());  // restarted 20 ticks ago, so 10 more to go
    EXPECT_TRUE(VoicesOf("Blip").empty());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    AudioSource& music = Source("Music");
    music.PlayOneShot(SoundRef{"Blip"}, 1.0f);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // Nothing else in the scene plays, so the list must be empty altogether. The one-shot was
    // started in this same frame, so it cannot have run out by itself.
    game.Step();
    EXPECT_TRUE(audio().ActiveVoices().empty());
}

TEST_F(AudioSourceTest, SetClipStopsTheOldClipButNotOneShots) {
    AudioSource& music = Source("Music");
    music.PlayOneShot(SoundRef{"Blip"}, 1.0f);
    music.SetClip(SoundRef{"Blip"});
    EXPECT_TRUE(VoicesOf("Half").empty());
    // This one voice is the one-shot. Setting a clip does not start it, even on a source that was
    // playing, so the second Blip appears only after Play.
    EXPECT_EQ(VoicesOf("Blip").size(), 1u);
    music.Play();
    EXPECT_EQ(VoicesOf("Blip").size(), 2u);
}

struct SilenceCase {
    const char* what;
    std::function<void(TestGame&)> silence;
};

class ASilencedSource : public AudioSourceTest,
                        public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(ASilencedSource, StopsPlaying) {
    Source("Room/Torch").Play();
    // A Blip lasts 6 ticks and is checked after 2, and the torch's own clip loops. Neither could
    // have ended by itself, so their absence shows that the case silenced them.
    Source("Room/Torch").PlayOneShot(SoundRef{"Blip"}, 1.0f);
    game.Step();
    ASSERT_EQ(VoicesOf("Half").size(), 2u);  // the music and the torch
    GetParam().silence(game);
    // Each way of silencing gets one frame to take effect.
    game.Step();
    EXPECT_EQ(VoicesOf("Half").size(), 1u);
    EXPECT_TRUE(VoicesOf("Blip").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ASilencedSource,
    ::testing::Values(
        SilenceCase{"ObjectDeactivated",
                    [](TestGame& g) { g.Object("Room/Torch").SetActive(false); }},
        SilenceCase{"ParentDeactivated", [](TestGame& g) { g.Object("Room").SetActive(false); }},
        SilenceCase{"SourceDisabled",
                    [](TestGame& g) { g.Get<AudioSource>("Room/Torch").SetEnabled(false); }},
        SilenceCase{"ObjectDestroyed",
                    [](TestGame& g) { g.engine().Destroy(g.Object("Room/Torch")); }},
        SilenceCase{"ParentDestroyed", [](TestGame& g) { g.engine().Destroy(g.Object("Room")); }}),
    [](const ::testing::TestParamInfo<SilenceCase>& test) { return std::string(test.param.what); });

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotStartAndPlayOnStartPlaysWhenItWakes) {
    GameObject& musicObject = game.Object("Music");
    // Deactivating also ends the loop that was already running. Play on the inactive source is
    // then dropped, not remembered: what is heard after waking comes from playOnStart, as the
    // torch, which lacks it, shows by staying silent.
    musicObject.SetActive(false);
    AudioSource& music = Source("Music");
    music.Play();
    EXPECT_FALSE(music.isPlaying());
    musicObject.SetActive(true);
    EXPECT_TRUE(music.isPlaying());

    GameObject& torch = game.Object("Room/Torch");
    torch.SetActive(false);
    torch.SetActive(true);
    EXPECT_FALSE(Source("Room/Torch").isPlaying());  // not marked to play on start
}

TEST_F(AudioSourceTest, UiVolumeScalesUiSoundsOnly) {
    audio().SetUiVolume(0.5f);
    Source("Button").Play();
    Source("Speaker").PlayOneShot(SoundRef{"Blip"}, 0.5f);
    std::vector<float> volumes;
    for (const Voice& voice : VoicesOf("Blip")) volumes.push_back(voice.volume);
    // Button: its 0.8 at half UI volume; speaker: its 0.5 times the one-shot's 0.5.
    EXPECT_THAT(volumes, ::testing::UnorderedElementsAre(::testing::FloatEq(0.4f),
                                                         ::testing::FloatEq(0.25f)));
    ASSERT_EQ(VoicesOf("Half").size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf("Half").front().volume, 1.0f);  // music is no UI sound
    // Values above the range are held at 1, so 3.0 reads back as 1.0.
    audio().SetUiVolume(3.0f);
    EXPECT_FLOAT_EQ(audio().uiVolume(), 1.0f);
}

// Stands in for the window build's sound card: the test pulls on its behalf.
class FakeDevice final : public AudioDevice {
  public:
    // Keeps a pointer to a mixer that belongs to the audio system. Pull and PullPeak use it
    // unchecked, so they may be called only between Start and Stop.
    void Start(Mixer& started) override { mixer = &started; }
    void Stop() override {
        mixer = nullptr;
        ++stops;
    }
    // What the device pulls, stereo interleaved.
    std::vector<float> Pull(std::size_t frames) {
        std::vector<float> buffer(frames * Mixer::kChannels);
        mixer->Mix(buffer.data(), frames);
        return buffer;
    }
    // The largest absolute sample over both channels; silence gives exactly 0.
    float PullPeak(std::size_t frames) {
        float peak = 0.0f;
        for (float sample : Pull(frames)) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    Mixer* mixer = nullptr;
    int stops = 0;
};

TEST_F(AudioSourceTest, TheDevicePullsWhatPlays) {
    FakeDevice device;
    audio().AttachDevice(&device);
    ASSERT_EQ(device.mixer, &audio().mixer());
    Source("Music").Stop();
    // Stopping reaches the mixer through a step, so each change here is followed by one before the
    // next pull.
    game.Step();
    EXPECT_EQ(device.PullPeak(256), 0.0f);
    Source("Speaker").Play();
    game.Step();
    // A full square at the source's volume, once past the master bus's look-ahead.
    EXPECT_NEAR(device.PullPeak(256), 0.5f * Mixer::kEffectsGain, 1e-3f);
    Source("Speaker").Stop();
    game.Step();
    // 1024 frames are about 23 ms, enough for the fade and the delayed output to drain. This pull
    // is thrown away so that the next one can be held to exact silence.
    device.PullPeak(1024);  // it fades out within milliseconds
    EXPECT_EQ(device.PullPeak(256), 0.0f);
    // The fixture's game outlives this local device. Left attached, it would be stopped during
    // teardown, after it had been destroyed.
    audio().AttachDevice(nullptr);
    EXPECT_EQ(device.stops, 1);
}

TEST_F(AudioSourceTest, NothingIsSynthesisedUntilADeviceListens) {
    // Headless, a clip is timed by its length alone.
    ASSERT_EQ(VoicesOf("Half").size(), 1u);
    // The length is known although no samples exist: frames() gives 0.5 * 44100 = 22050 while the
    // buffer is empty.
    EXPECT_TRUE(VoicesOf("Half").front().clip->samples.empty());
    EXPECT_EQ(VoicesOf("Half").front().clip->frames(), 22050);
    game.Step(3);
    FakeDevice device;
    audio().AttachDevice(&device);
    // The music that was playing goes on from where it was, now heard.
    ASSERT_EQ(VoicesOf("Half").size(), 1u);
    EXPECT_EQ(VoicesOf("Half").front().clip->samples.size(), 22050u);
    // One tick from SetUp and three from above give 2940. Attaching fills in the samples but must
    // not rewind the voice.
    EXPECT_EQ(VoicesOf("Half").front().position, 4 * 735);
    game.Step();
    // The mixer fades music in, so the peak is asked to pass only half of the level it would
    // settle at.
    EXPECT_GT(device.PullPeak(4096), 0.5f * Mixer::kMusicLevel * Mixer::kMasterLevel);
    audio().AttachDevice(nullptr);
}

// Music made aside starts on its downbeat once made, whatever time its making took.
TEST_F(AudioSourceTest, LongMusicIsMadeAsideAndStartsFromItsBeginningOnceMade) {
    FakeDevice device;
    audio().AttachDevice(&device);
    Source("Music").Stop();
    AudioSource& speaker = Source("Speaker");
    speaker.SetClip(SoundRef{"Long"});
    speaker.Play();
    EXPECT_TRUE(speaker.isPlaying());  // at once, made or not
    game.Step(3);
    // Completes the pending work here, so the result does not depend on how fast the machine is.
    // The step after it lets the finished clip reach the voices.
    audio().FinishMaking();
    game.Step();
    const std::vector<Voice> voices = VoicesOf("Long");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices.front().clip->frames(), 5 * 44100);
    EXPECT_EQ(voices.front().clip->samples.size(), 5u * 44100u);
    // Had the ticks since Play been counted, the position would be 4 * 735 = 2940 rather than 0.
    EXPECT_EQ(voices.front().position, 0);
    EXPECT_NEAR(device.PullPeak(512), 0.5f * Mixer::kEffectsGain, 1e-3f);
    audio().AttachDevice(nullptr);
}

TEST(AudioSystem, StopsItsDeviceBeforeTheEngineGoes) {
    // Declared outside the block so that it outlives the game. Nothing detaches it, so the single
    // stop counted below can come only from the game's own teardown.
    FakeDevice device;
    {
        TestGame game;
        game.WriteScene("Main", R"({"objects": []})");
        game.Start("Main").system<AudioSystem>().AttachDevice(&device);
        game.Step();
    }
    EXPECT_EQ(device.mixer, nullptr);
    EXPECT_EQ(device.stops, 1);
}

TEST_F(AudioSourceTest, SoundsThatCannotPlayAreReportedAndNothingBreaks) {
    EXPECT_TRUE(game.engine().console().Contains(
        "data/sounds.json: /sounds/Broken/layers/0/frequency: missing"));
    AudioSource& speaker = Source("Speaker");
    // Asked for twice but reported once, so a sound played again and again does not flood the
    // console. The empty references that follow must be harmless as well.
    speaker.PlayOneShot(SoundRef{"Broken"}, 1.0f);
    speaker.PlayOneShot(SoundRef{"Broken"}, 1.0f);
    speaker.PlayOneShot(SoundRef{}, 1.0f);
    speaker.SetClip(SoundRef{});
    speaker.Play();
    EXPECT_FALSE(speaker.isPlaying());
    int reports = 0;
    for (const Console::Line& line : game.engine().console().lines()) {
        if (line.text.find("no sound \"Broken\"") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(game.engine().console().Contains("Play without a clip"));
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// The device pulls in its own blocks: between two pulls the game may publish twice. A sound
// started in the first of those frames must still start at its first sample, and its time
// must run only once the device plays it.
TEST_F(AudioSourceTest, AOneShotStartsAtItsFirstSampleHoweverFramesAndPullsFall) {
    FakeDevice device;
    audio().AttachDevice(&device);
    Source("Music").Stop();
    game.Step();
    // Drains the music's fade, so the first round starts from silence.
    device.Pull(2048);
    for (int framesBeforePull = 1; framesBeforePull <= 3; ++framesBeforePull) {
        Source("Speaker").PlayOneShot(SoundRef{"Half"});
        // In the second and third rounds the game publishes the voice more than once before a
        // pull. Timed by ticks alone it would stand at 735 or more, and the mixer would join it
        // past its attack.
        game.Step(framesBeforePull);
        ASSERT_EQ(VoicesOf("Half").size(), 1u) << framesBeforePull;
        EXPECT_EQ(VoicesOf("Half").front().position, 0) << framesBeforePull;
        const std::vector<float> clip = VoicesOf("Half").front().clip->samples;
        // Output comes out this many frames late, so they are skipped; the next 8 frames then line
        // up with clip[0] to clip[7].
        device.Pull(Mixer::kLatencyFrames);
        // What plays is the clip from its first sample, at the source's volume.
        const std::vector<float> heard = device.Pull(8);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_NEAR(heard[2 * i], 0.5f * clip[i] * Mixer::kEffectsGain, 1e-3f)
                << framesBeforePull << " " << i;
        }
        // Stop, publish and drain, so that no remainder of this round mixes into the samples
        // compared in the next.
        Source("Speaker").Stop();
        game.Step();
        device.Pull(2048);
    }
    // Covers all three rounds: no voice was joined past its first sample.
    EXPECT_EQ(audio().mixer().lateStarts(), 0);
    audio().AttachDevice(nullptr);
}

// A device that never pulls does not hold a sound forever: "is playing" still ends.
TEST_F(AudioSourceTest, ASoundEndsEvenWhenTheDeviceNeverPulls) {
    FakeDevice device;
    audio().AttachDevice(&device);
    AudioSource& speaker = Source("Speaker");
    speaker.PlayOneShot(SoundRef{"Blip"});
    // Ten times the 6 ticks that a Blip lasts, which leaves room for the system to wait for the
    // device before it gives up.
    game.Step(60);
    EXPECT_FALSE(speaker.isPlaying());
    audio().AttachDevice(nullptr);
}

// A pitch variation of 0.05 allows rates from 0.95 to 1.05. A level variation of 2 is in decibels
// either way: at a source volume of 0.5 that is about 0.397 to 0.629.
constexpr const char* kVariedSounds = R"({"sounds": {
    "Step": {"length": 0.1, "variants": 4, "pitchVariation": 0.05, "levelVariation": 2,
             "layers": [{"wave": "noise", "lowpass": 800}]}}})";

// Each play of a varied sound picks a take and moves its pitch and level within bounds;
// the choices are the same in every run, so headless runs stay alike.
TEST(AudioVariation, EachPlayPicksATakePitchAndLevelWithinBounds) {
    // Builds a whole new game on each call, so the two runs share no state and equal results must
    // come from the choices themselves. The returned voices outlive their game, which works
    // because a voice shares ownership of its clip.
    auto plays = [] {
        TestGame game;
        game.WriteFile("sounds.json", kVariedSounds);
        game.WriteScene("Main", R"({"objects": [{"name": "Hero", "components":
            {"AudioSource": {"volume": 0.5}}}]})");
        game.Start("Main");
        game.Step();
        FakeDevice device;
        auto& audio = game.engine().system<AudioSystem>();
        audio.AttachDevice(&device);
        std::vector<Voice> voices;
        for (int i = 0; i < 24; ++i) {
            game.Get<AudioSource>("Hero").PlayOneShot(SoundRef{"Step"});
            game.Step();
            std::vector<Voice> now = audio.ActiveVoices();
            // The newest voice is last in the list. Earlier ones may still be sounding, as a step
            // follows each play while the clip lasts longer than one tick.
            voices.push_back(now.back());
        }
        audio.AttachDevice(nullptr);
        return voices;
    };
    const std::vector<Voice> first = plays();
    std::set<int> takes;
    std::set<float> rates;
    for (const Voice& voice : first) {
        takes.insert(voice.clip->variant);
        rates.insert(voice.rate);
        EXPECT_GE(voice.rate, 0.95f);
        EXPECT_LE(voice.rate, 1.05f);
        // Level relative to the source's own volume of 0.5, as a ratio in decibels. The small
        // slack below absorbs float rounding.
        const double db = 20.0 * std::log10(voice.volume / 0.5);
        EXPECT_GE(db, -2.0 - 1e-3);
        EXPECT_LE(db, 2.0 + 1e-3);
    }
    // 24 plays must reach all four takes. As the choices repeat in every run, this either holds
    // each time or not at all; it cannot fail now and then.
    EXPECT_EQ(takes.size(), 4u);
    EXPECT_GT(rates.size(), 12u);
    const std::vector<Voice> second = plays();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].clip->variant, second[i].clip->variant) << i;
        // Compared exactly, not nearly: the same choices go through the same arithmetic.
        EXPECT_EQ(first[i].rate, second[i].rate) << i;
    }
}

// Effects sit where their source stands beside the camera; music and the interface stay in
// the middle.
TEST(AudioSpace, EffectsArePannedByWhereTheirSourceStandsBesideTheCamera) {
    TestGame game;
    game.WriteFile("sounds.json", kSounds);
    game.WriteScene("Main", R"({"objects": [
        {"name": "Eye", "position": [0, 0, -10], "components": {"Camera": {}}},
        {"name": "Left", "position": [-8, 0, 0], "components": {"AudioSource": {}}},
        {"name": "Right", "position": [8, 0, 0], "components": {"AudioSource": {}}},
        {"name": "Ahead", "position": [0, 0, 5], "components": {"AudioSource": {}}},
        {"name": "Button", "position": [8, 0, 0], "components":
            {"AudioSource": {"uiSound": true}}}]})");
    game.Start("Main");
    game.Step();
    FakeDevice device;
    auto& audio = game.engine().system<AudioSystem>();
    audio.AttachDevice(&device);
    // The order matters: the pans are read back by index, in the order the sounds were started.
    for (const char* name : {"Left", "Right", "Ahead", "Button"}) {
        game.Get<AudioSource>(name).PlayOneShot(SoundRef{"Blip"});
    }
    game.Step();
    std::vector<float> pans;
    for (const Voice& voice : audio.ActiveVoices()) pans.push_back(voice.pan);
    ASSERT_EQ(pans.size(), 4u);
    EXPECT_LT(pans[0], -0.3f);
    EXPECT_GT(pans[1], 0.3f);
    EXPECT_NEAR(pans[2], 0.0f, 0.05f);
    // Button stands where Right does, at x = 8, yet must be exactly centred because it is marked
    // as a UI sound. Ahead is an ordinary effect and gets a small tolerance.
    EXPECT_EQ(pans[3], 0.0f);
    audio.AttachDevice(nullptr);
}

// Interface sounds belong to no object: they play at the UI volume and end by themselves.
TEST_F(AudioSourceTest, AnInterfaceSoundPlaysAtTheUiVolumeOnTheInterfaceBus) {
    Source("Music").Stop();
    audio().SetUiVolume(0.5f);
    audio().PlayInterface(SoundRef{"Blip"}, 0.8f);
    game.Step();
    const std::vector<Voice> voices = VoicesOf("Blip");
    ASSERT_EQ(voices.size(), 1u);
    // The 0.8 asked for times the UI volume of 0.5.
    EXPECT_FLOAT_EQ(voices.front().volume, 0.4f);
    EXPECT_EQ(voices.front().bus, Bus::Interface);
    // More than the 6 ticks of a Blip; with no device attached the voice is timed by game ticks.
    game.Step(10);
    EXPECT_TRUE(VoicesOf("Blip").empty());
    audio().PlayInterface(SoundRef{"Missing"});
    EXPECT_TRUE(game.engine().console().Contains("interface sound \"Missing\""));
}

// The music ducks exactly while a dialog page holding MusicDuck is open.
TEST(AudioDucking, TheMusicDucksWhileADialogPageIsOpen) {
    TestGame game;
    game.WriteFile("sounds.json", kSounds);
    game.WriteScene("Main", R"({"objects": [
        {"name": "Page", "active": false, "components": {"MusicDuck": {}}},
        {"name": "Other", "active": false, "components": {"MusicDuck": {}}}]})");
    game.Start("Main");
    game.Step();
    const Mixer& mixer = game.engine().system<AudioSystem>().mixer();
    EXPECT_FALSE(mixer.musicDucked());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool ducked;
    };
    // The steps build on each other, so their order matters. The third is the key one: closing one
    // page while the other is still open must not release the music, so a plain on/off switch set
    // by each page would fail. The fourth shows that destroying an open page releases its hold
    // just as deactivating does.
    const std::vector<Step> steps = {
        {"a page opens", [&] { game.Object("Page").SetActive(true); }, true},
        {"a second one too", [&] { game.Object("Other").SetActive(true); }, true},
        {"the first closes", [&] { game.Object("Page").SetActive(false); }, true},
        {"the second is destroyed", [&] { game.engine().Destroy(game.Object("Other")); }, false},
        {"the first opens again", [&] { game.Object("Page").SetActive(true); }, true},
        {"and closes", [&] { game.Object("Page").SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        game.Step();
        EXPECT_EQ(mixer.musicDucked(), step.ducked) << step.what;
    }
}

}  // namespace
}  // namespace wb::test
