#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/audio/SoundTestSupport.h"

namespace wb::test {
namespace {

using ::testing::HasSubstr;

// Made once: synthesising every shipped sound takes a while under the sanitizers.
class ShippedSounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        bank = std::make_unique<SoundBank>();
        errors = bank->LoadFile(std::filesystem::path(WAKEBLADE_ASSET_DIR) / "sounds.json",
                                "data/sounds.json");
    }
    static void TearDownTestSuite() { bank.reset(); }
    static inline std::unique_ptr<SoundBank> bank;
    static inline std::vector<std::string> errors;
};

TEST_F(ShippedSounds, LoadWithoutErrorsAndHoldEverySoundTheGameNeeds) {
    EXPECT_THAT(errors, ::testing::IsEmpty());
    for (const char* name :
         {"Footstep1",   "Footstep2", "SwordSlash1", "SwordSlash2", "SwordSlash3",
          "Hit1",        "Hit2",      "EnemyDeath",  "PickupCoin",  "PickupKey",
          "PickupStone", "GateOpen",  "UiClick",     "SkillCast1",  "SkillCast2",
          "SkillCast3",  "BossRoar",  "PotionDrink", "MusicMenu",   "MusicLevel"}) {
        EXPECT_TRUE(bank->Has(name)) << name;
    }
}

TEST_F(ShippedSounds, EachHasItsDeclaredLengthIsHeardAndNeverClips) {
    for (const std::string& name : bank->names()) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const SoundClip> clip = bank->Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frames(), std::llround(bank->Definition(name)->length * kRate));
        double energy = 0.0;
        for (float sample : clip->samples) {
            ASSERT_LE(std::abs(sample), 1.0f);
            energy += static_cast<double>(sample) * sample;
        }
        const float peak = PeakIn(clip->samples, 0.0, clip->seconds());
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 1.0f);  // at full scale the layers were cut off: distortion
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->frames())), 0.01);
    }
}

TEST_F(ShippedSounds, MusicLoopsWithoutAClickAtTheSeam) {
    for (const char* name : {"MusicMenu", "MusicLevel"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bank->Has(name));
        EXPECT_TRUE(bank->Definition(name)->loopable);
        const std::vector<float>& samples = bank->Clip(name)->samples;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 16.0);
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    }
}

struct BadSound {
    const char* what;
    const char* json;
    const char* message;
};

class BrokenSoundData : public ::testing::TestWithParam<BadSound> {};

TEST_P(BrokenSoundData, IsReportedWithFileAndPathAndLeftOut) {
    SoundBank bank;
    const std::vector<std::string> errors = bank.LoadText(GetParam().json, "data/sounds.json");
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(GetParam().message));
    EXPECT_THAT(errors.front(), ::testing::StartsWith("data/sounds.json: "));
    EXPECT_FALSE(bank.Has("S"));
}

#define LAYER(body) R"({"sounds": {"S": {"length": 1, "layers": [)" body "]}}}"

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSoundData,
    ::testing::Values(
        BadSound{"NotJson", R"({"sounds": {)", "data/sounds.json: not valid JSON"},
        BadSound{"NoSounds", R"({"sound": {}})", "/sounds: expected an object"},
        BadSound{"SoundNotAnObject", R"({"sounds": {"S": 3}})", "/sounds/S: expected an object"},
        BadSound{"NoLength", R"({"sounds": {"S": {"layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/length: missing"},
        BadSound{"NoLayers", R"({"sounds": {"S": {"length": 1, "layers": []}}})",
                 "/sounds/S/layers: expected a list of one or more layers"},
        BadSound{"LayerNotAnObject", LAYER("5"), "/sounds/S/layers/0: expected an object"},
        BadSound{"WaveNotText", LAYER(R"({"wave": 3})"), "/sounds/S/layers/0/wave: expected"},
        BadSound{"UnknownField", LAYER(R"({"wave": "noise", "atack": 0.1})"),
                 "/sounds/S/layers/0/atack: unknown field"},
        BadSound{"NegativeAttack", LAYER(R"({"wave": "noise", "attack": -0.1})"),
                 "/sounds/S/layers/0/attack: expected a number of seconds from 0 to 60"},
        BadSound{"SustainAboveOne", LAYER(R"({"wave": "noise", "sustain": 2})"),
                 "/sounds/S/layers/0/sustain: expected a number from 0 to 1"},
        BadSound{"LengthAsText", LAYER(R"({"wave": "noise", "length": "long"})"),
                 "/sounds/S/layers/0/length: expected a number of seconds"},
        BadSound{"StartsAfterTheEnd", LAYER(R"({"wave": "noise", "start": 1.5})"),
                 "/sounds/S/layers/0/start: starts at 1.5 s"},
        BadSound{"ToneWithoutPitch", LAYER(R"({"wave": "saw"})"),
                 "/sounds/S/layers/0/frequency: missing"},
        BadSound{"PitchAboveHearing", LAYER(R"({"wave": "sine", "frequency": 30000})"),
                 "/sounds/S/layers/0/frequency: expected a number of Hz from 1 to 20000"},
        BadSound{"NoiseWithPitch", LAYER(R"({"wave": "noise", "frequency": 300})"),
                 "/sounds/S/layers/0/frequency: noise has no pitch"},
        BadSound{"SlideWithoutStart", LAYER(R"({"wave": "noise", "endLowpass": 300})"),
                 "/sounds/S/layers/0/endLowpass: a filter slide needs a starting lowpass"},
        BadSound{"NegativeSeed", LAYER(R"({"wave": "noise", "seed": -1})"),
                 "/sounds/S/layers/0/seed: expected a whole number"},
        BadSound{"UnknownNote", LAYER(R"({"wave": "sine", "step": 0.1, "notes": ["A4", "H4"]})"),
                 "/sounds/S/layers/0/notes/1: unknown note \"H4\""},
        BadSound{"NotesWithoutStep", LAYER(R"({"wave": "sine", "notes": ["A4"]})"),
                 "/sounds/S/layers/0/step: missing"},
        BadSound{"NotesPastTheEnd",
                 LAYER(R"({"wave": "sine", "step": 0.5, "notes": ["A4", "A4", "A4"]})"),
                 "/sounds/S/layers/0/notes: 3 notes every 0.5 s from 0 s run past the end"},
        BadSound{"OwnPitchNoteWithoutPitch",
                 LAYER(R"({"wave": "sine", "step": 0.1, "notes": ["x"]})"),
                 "/sounds/S/layers/0/frequency: missing for the \"x\" notes"},
        BadSound{"PitchedNoteOnNoise", LAYER(R"({"wave": "noise", "step": 0.1, "notes": ["C4"]})"),
                 "/sounds/S/layers/0/notes/0: noise plays \"x\" or rests \"-\""},
        BadSound{"LoopableNotABool",
                 R"({"sounds": {"S": {"length": 1, "loopable": "yes",
                                       "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/loopable: expected true or false"},
        BadSound{"TopLevelList", R"([{"sounds": {}}])", "/sounds: expected an object"},
        BadSound{"TopLevelNumber", "4", "/sounds: expected an object"},
        BadSound{
            "BeyondADouble", LAYER(R"({"wave": "noise", "attack": 1e999})"),
            "data/sounds.json: /sounds/S/layers/0/attack: number beyond the range of a double"},
        BadSound{"DuplicateSound", R"({"sounds": {"S": {"length": 1}, "S": {"length": 2}}})",
                 "data/sounds.json: /sounds/S: duplicate key"}),
    [](const ::testing::TestParamInfo<BadSound>& test) { return std::string(test.param.what); });

#undef LAYER

TEST(SoundData, UnknownWaveformNamesTheFileThePathAndTheWord) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadText(R"({"sounds": {"Footstep": {"length": 0.2, "layers": [{"wave": "sine2"}]}}})",
                      "data/sounds.json");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              R"(data/sounds.json: /sounds/Footstep/layers/0/wave: unknown waveform "sine2")");
}

TEST(SoundData, ASoundNameIsEscapedInThePath) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadText(R"({"sounds": {"A/B~C": {"layers": [{"wave": "noise"}]}}})", "x.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "x.json: /sounds/A~1B~0C/length: missing");
}

TEST(SoundData, EveryFaultIsReportedAndTheGoodSoundsStay) {
    SoundBank bank;
    const std::vector<std::string> errors = bank.LoadText(R"({"sounds": {
        "Good": {"length": 0.1, "layers": [{"wave": "noise"}]},
        "Bad": {"length": 0.1, "layers": [{"wave": "sine"}, {"wave": "kazoo"}]},
        "AlsoGood": {"length": 0.1, "layers": [{"wave": "sine", "frequency": 440}]}}})",
                                                          "data/sounds.json");
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("/sounds/Bad/layers/0/frequency"),
                                               HasSubstr("/sounds/Bad/layers/1/wave")));
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"Good", "AlsoGood"}));
    EXPECT_EQ(bank.Clip("Bad"), nullptr);
    EXPECT_NE(bank.Clip("AlsoGood"), nullptr);
}

TEST(SoundData, AMissingFileIsReportedByName) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadFile("/nonexistent/sounds.json", "data/sounds.json");
    EXPECT_THAT(errors, ::testing::ElementsAre("data/sounds.json: cannot be opened"));
}

}  // namespace
}  // namespace wb::test
