#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/AssetCatalog.h"
#include "platform/BackgroundWork.h"
#include "platform/SlicedWork.h"
#include "platform/audio/SoundSpectrum.h"
#include "tests/platform/audio/SoundTestSupport.h"

namespace wb::test {
namespace {

using ::testing::HasSubstr;

// Made once: synthesising every shipped sound takes a while under the sanitizers.
class ShippedSounds : public ::testing::Test {
  public:
    // Runs once, before the first test of the suite. Load errors are gathered rather than asserted
    // here, so that the first test below can show them all together.
    static void SetUpTestSuite() {
        bank = std::make_unique<SoundBank>();
        // The files go into one bank one after another, so a sound defined in two of them would be
        // reported as already defined.
        for (const char* file : AssetCatalog::kSoundFiles) {
            // The first argument is where the file lies on disk, the second the name its messages
            // carry. The loop takes a non-const reference so that the text can be moved out.
            for (std::string& error :
                 bank->AddFile(std::filesystem::path(WAKEBLADE_ASSET_DIR) / file,
                               std::string("data/") + file)) {
                errors.push_back(std::move(error));
            }
        }
    }
    // Frees the bank and the clips it keeps at the end of the suite instead of at program exit.
    // The pointer is null afterwards.
    static void TearDownTestSuite() { bank.reset(); }
    // Public, because MusicNames() reads it from outside the fixture. It is null until
    // SetUpTestSuite() has run.
    static inline std::unique_ptr<SoundBank> bank;
    static inline std::vector<std::string> errors;
};

// The matcher prints the messages themselves when the list isn't empty, so a failure tells which
// file and path to look at.
TEST_F(ShippedSounds, LoadWithoutErrorsAndHoldEverySoundTheGameNeeds) {
    EXPECT_THAT(errors, ::testing::IsEmpty());
    for (const char* name :
         {"Footstep1",   "Footstep2",  "SwordSlash1", "SwordSlash2",   "SwordSlash3",
          "Hit1",        "Hit2",       "EnemyDeath",  "PickupCoin",    "PickupKey",
          "PickupStone", "GateOpen",   "UiClick",     "SkillCast1",    "SkillCast2",
          "SkillCast3",  "BossRoar",   "PotionDrink", "MusicMenu",     "HeroHurt",
          "HeroDeath",   "GruntDeath", "SoulDeath",   "HenchmanDeath", "CreatureDeath",
          "DemonDeath",  "BossDeath",  "Purchase",    "Refusal",       "ButtonPress",
          "IntroSwell"}) {
        // EXPECT, not ASSERT: one run then lists all the absent names.
        EXPECT_TRUE(bank->Has(name)) << name;
    }
}

// Measures every clip in the bank, music included, so a newly shipped sound is covered without
// being named here.
TEST_F(ShippedSounds, EachHasItsDeclaredLengthIsHeardAndNeverClips) {
    for (const std::string& name : bank->names()) {
        SCOPED_TRACE(name);
        // Holding the pointer matters for the long pieces, which the bank lets go as soon as
        // nobody holds them.
        const std::shared_ptr<const SoundClip> clip = bank->Clip(name);
        ASSERT_NE(clip, nullptr);
        // The length in seconds becomes frames by rounding to the nearest, not by cutting off. A
        // length of 0.2 s gives the frame nearest to 0.2 * kRate.
        EXPECT_EQ(clip->frames(), std::llround(bank->Definition(name)->length * kRate));
        double energy = 0.0;
        for (float sample : clip->samples) {
            // ASSERT stops at the first sample out of range; EXPECT could print a failure for each
            // of thousands. A NaN fails here too, since no comparison with it holds.
            ASSERT_LE(std::abs(sample), 1.0f);
            // Summed in double, because a float total would lose the small squares of quiet
            // samples over a long piece.
            energy += static_cast<double>(sample) * sample;
        }
        // The span from 0 to the clip's own length takes in the whole clip.
        const float peak = PeakIn(clip->samples, 0.0, clip->seconds());
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 1.0f);  // at full scale the layers were cut off: distortion
        // The root mean square catches what the peak can't: a clip that is silent but for one
        // click. One sample of 0.5 in 10000 frames passes the peak test, yet gives sqrt(0.25 /
        // 10000) = 0.005 and fails here.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->frames())), 0.01);
    }
}

// Picks the names that begin with "Music", in the bank's order. It reads the shared bank, so call
// it from a ShippedSounds test, not while the program is still starting.
std::vector<std::string> MusicNames() {
    std::vector<std::string> music;
    for (const std::string& name : ShippedSounds::bank->names()) {
        // A search backwards from position 0 can match at the very start and nowhere else, which
        // makes this a prefix test.
        if (name.rfind("Music", 0) == 0) music.push_back(name);
    }
    return music;
}

// A loop jumps from the last sample to the first. The jump passes for part of the music if it is
// no larger than the largest step between neighbours inside the piece, so the limit comes from the
// piece itself and not from a fixed number.
TEST_F(ShippedSounds, EachPieceOfMusicLoopsWithoutAClickAtTheSeam) {
    const std::vector<std::string> music = MusicNames();
    for (const char* theme :
         {"MusicMenu", "MusicMapStart", "MusicCave", "MusicCaveDepths", "MusicDungeonEast",
          "MusicCorridor", "MusicCreatureLair", "MusicMaze", "MusicBossGate", "MusicScene2"}) {
        // Without this check the loop below would pass with no music at all. Pieces beyond this
        // list are measured as well, as long as their names begin with "Music".
        EXPECT_NE(std::find(music.begin(), music.end(), theme), music.end()) << theme;
    }
    for (const std::string& name : music) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(bank->Definition(name)->loopable);
        const std::shared_ptr<const SoundClip> clip = bank->Clip(name);  // music lives while held
        // This reference stays valid through the pointer held above; with a temporary pointer it
        // would dangle.
        const std::vector<float>& samples = clip->samples;
        const double seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        // Found by walking the whole piece. If the largest step is 0.08, a piece ending on 0.02
        // and starting on -0.05 jumps by 0.07 and passes.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        // Taken as a distance, so a jump up and a jump down count alike.
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    }
}

// What each kind of sound must measure like, so none of them is heard as plain hiss.
struct SoundShape {
    const char* name;
    // In Hz. The bands of two rows for one sound may overlap, as each row is checked by itself.
    double lowHz, highHz;  // the band that holds...
    // A share from 0 to 1 of the clip's energy. Footstep1 must have 0.9 of it below 4000 Hz and,
    // as a separate demand, 0.15 between 1000 and 3000 Hz.
    double least;          // ...at least this share of the energy
};

// A sound with two traits takes two rows: the wide band keeps hiss out, the narrow one makes sure
// that the second trait is there at all.
TEST_F(ShippedSounds, EachKindOfSoundKeepsItsEnergyWhereItsCharacterLies) {
    for (const SoundShape& shape : {
             SoundShape{"Footstep1", 0, 4000, 0.9},      // a thud...
             SoundShape{"Footstep1", 1000, 3000, 0.15},  // ...with a scuff small speakers keep
             SoundShape{"Footstep2", 0, 4000, 0.9}, SoundShape{"Footstep2", 1000, 3000, 0.15},
             SoundShape{"SwordSlash1", 400, 6000, 0.8},  // a whoosh: no rumble, no hiss
             SoundShape{"SwordSlash2", 400, 6000, 0.8},
             SoundShape{"Hit1", 0, 2000, 0.9},     // a thwack: a body...
             SoundShape{"Hit1", 500, 6000, 0.03},  // ...and a crack
             SoundShape{"Hit2", 0, 2000, 0.9}, SoundShape{"Hit2", 500, 6000, 0.03},
             SoundShape{"PickupCoin", 900, 6000, 0.95},   // a chime
             SoundShape{"GateOpen", 0, 1500, 0.9},        // a grind
             SoundShape{"PotionDrink", 150, 2000, 0.85},  // bubbles
         }) {
        SCOPED_TRACE(shape.name);
        // Clip() gives null for a name the bank doesn't hold, and the next statement dereferences
        // it.
        ASSERT_TRUE(bank->Has(shape.name));
        const SoundSpectrum spectrum = SoundSpectrum::Of(bank->Clip(shape.name)->samples);
        EXPECT_GE(spectrum.ShareBetween(shape.lowHz, shape.highHz), shape.least);
    }
}

// Compares the centre of the spectrum in the two halves of a slash, then asks how much of the
// coin's energy lies near its expected partials.
TEST_F(ShippedSounds, ASlashSweepsUpAndACoinRingsAtItsNotes) {
    for (const char* slash : {"SwordSlash1", "SwordSlash2"}) {
        SCOPED_TRACE(slash);
        // The pointer from Clip() is gone after this statement, so the reference relies on the
        // bank keeping the clip, as it does with short ones. A clip made long needs its pointer
        // held.
        const std::vector<float>& s = bank->Clip(slash)->samples;
        // Rounded down: with an odd number of samples the later half is one longer.
        const std::size_t half = s.size() / 2;
        // The braces copy the half into a vector of its own, so its spectrum knows nothing of the
        // other half.
        const double early = SoundSpectrum::Of({s.begin(), s.begin() + half}).CentroidHz();
        const double late = SoundSpectrum::Of({s.begin() + half, s.end()}).CentroidHz();
        // A ratio, so it holds for slashes of any pitch: with an early centre of 1000 Hz the late
        // one must lie above 1300 Hz.
        EXPECT_GT(late, 1.3 * early);
    }
    // B5 and E6 with their bell partials, 2.76 times each.
    const SoundSpectrum coin = SoundSpectrum::Of(bank->Clip("PickupCoin")->samples);
    // The list is the two notes, their bell partials (987.8 * 2.76 = 2726.3 and 1318.5 * 2.76 =
    // 3639) and the octaves, about twice each note. More than four fifths of the energy must lie
    // near them.
    EXPECT_GT(coin.ShareNear({987.8, 1318.5, 2726.3, 3639.0, 1975.5, 2637.0}, 0.04), 0.8);
}

// One faulty definition and the complaint it must raise.
struct BadSound {
    // Becomes the end of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores.
    const char* what;
    const char* json;
    // A part of the first error is enough: the text may stop before the details of the wording.
    const char* message;
};

// Has no state of its own; each case builds a fresh bank in the test body.
class BrokenSoundData : public ::testing::TestWithParam<BadSound> {};

// Looks at the first error alone, so a case may raise more. The fault to be tested has to be the
// one reported first.
TEST_P(BrokenSoundData, IsReportedWithFileAndPathAndLeftOut) {
    SoundBank bank;
    const std::vector<std::string> errors = bank.LoadText(GetParam().json, "data/sounds.json");
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(GetParam().message));
    EXPECT_THAT(errors.front(), ::testing::StartsWith("data/sounds.json: "));
    // A sound with a fault is dropped whole rather than kept with defaults in place of the bad
    // value.
    EXPECT_FALSE(bank.Has("S"));
}

// Wraps one layer in a sound "S" of 1 s by joining string literals, so the body has to be a
// literal too. LAYER("5") yields a layer list of [5]. Cases about running past the end depend on
// that one second.
#define LAYER(body) R"({"sounds": {"S": {"length": 1, "layers": [)" body "]}}}"

// Some cases turn on arithmetic against the sound's 1 s: three notes every 0.5 s take 1.5 s, and
// two notes repeated twice are four, which at 0.4 s take 1.6 s. Others sit just outside a limit,
// such as 0 and 9 variants for a range of 1 to 8. 1e999 is well-formed JSON but exceeds the
// largest double, about 1.8e308.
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
                 "/sounds/S/layers/0/attack: expected a number of seconds from 0 to 90"},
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
        BadSound{"QualityWithoutBand", LAYER(R"({"wave": "noise", "q": 3})"),
                 "/sounds/S/layers/0/q: a quality needs a bandpass"},
        BadSound{"BandSlideWithoutStart", LAYER(R"({"wave": "noise", "endBandpass": 300})"),
                 "/sounds/S/layers/0/endBandpass: a filter slide needs a starting bandpass"},
        BadSound{"DepthWithoutTremolo", LAYER(R"({"wave": "noise", "tremoloDepth": 0.5})"),
                 "/sounds/S/layers/0/tremoloDepth: a depth needs a tremolo rate"},
        BadSound{"NoRepeats", LAYER(R"({"wave": "sine", "step": 0.1, "notes": "A4", "repeat": 0})"),
                 "/sounds/S/layers/0/repeat: expected a whole number from 1 to 64"},
        BadSound{"RepeatsPastTheEnd",
                 LAYER(R"({"wave": "sine", "step": 0.4, "notes": "A4 A4", "repeat": 2})"),
                 "/sounds/S/layers/0/notes: 4 notes every 0.4 s"},
        BadSound{"LoopableNotABool",
                 R"({"sounds": {"S": {"length": 1, "loopable": "yes",
                                       "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/loopable: expected true or false"},
        BadSound{"NoVariants", R"({"sounds": {"S": {"length": 1, "variants": 0,
                                       "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/variants: expected a whole number from 1 to 8"},
        BadSound{"TooManyVariants", R"({"sounds": {"S": {"length": 1, "variants": 9,
                                       "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/variants: expected a whole number from 1 to 8"},
        BadSound{"VariedMusic", R"({"sounds": {"S": {"length": 1, "variants": 2,
                                 "loopable": true, "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/variants: a piece made to loop is made once"},
        BadSound{"WildPitch", R"({"sounds": {"S": {"length": 1, "pitchVariation": 0.5,
                               "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/pitchVariation: expected a number from 0 to 0.2"},
        BadSound{"NegativeLevelSpread", R"({"sounds": {"S": {"length": 1, "levelVariation": -1,
                                        "layers": [{"wave": "noise"}]}}})",
                 "/sounds/S/levelVariation: expected a number of dB from 0 to 6"},
        BadSound{"TopLevelList", R"([{"sounds": {}}])", "/sounds: expected an object"},
        BadSound{"TopLevelNumber", "4", "/sounds: expected an object"},
        BadSound{
            "BeyondADouble", LAYER(R"({"wave": "noise", "attack": 1e999})"),
            "data/sounds.json: /sounds/S/layers/0/attack: number beyond the range of a double"},
        BadSound{"DuplicateSound", R"({"sounds": {"S": {"length": 1}, "S": {"length": 2}}})",
                 "data/sounds.json: /sounds/S: duplicate key"}),
    [](const ::testing::TestParamInfo<BadSound>& test) { return std::string(test.param.what); });

#undef LAYER

// The cases above match a part of the message; this one pins the whole text, from the file's name
// to the quoted word.
TEST(SoundData, UnknownWaveformNamesTheFileThePathAndTheWord) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadText(R"({"sounds": {"Footstep": {"length": 0.2, "layers": [{"wave": "sine2"}]}}})",
                      "data/sounds.json");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              R"(data/sounds.json: /sounds/Footstep/layers/0/wave: unknown waveform "sine2")");
}

// The path follows JSON Pointer, where "~" is written "~0" and "/" is written "~1". The tilde has
// to be replaced first: done the other way round, the "~" of a fresh "~1" would be escaped again
// and "A/B" would come out as "A~01B".
TEST(SoundData, ASoundNameIsEscapedInThePath) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadText(R"({"sounds": {"A/B~C": {"layers": [{"wave": "noise"}]}}})", "x.json");
    // Guards front() on the next line and shows that one fault gives one error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "x.json: /sounds/A~1B~0C/length: missing");
}

// A fault ends neither the sound nor the file: both bad layers of "Bad" are reported, and the
// sound after it is still read.
TEST(SoundData, EveryFaultIsReportedAndTheGoodSoundsStay) {
    SoundBank bank;
    const std::vector<std::string> errors = bank.LoadText(R"({"sounds": {
        "Good": {"length": 0.1, "layers": [{"wave": "noise"}]},
        "Bad": {"length": 0.1, "layers": [{"wave": "sine"}, {"wave": "kazoo"}]},
        "AlsoGood": {"length": 0.1, "layers": [{"wave": "sine", "frequency": 440}]}}})",
                                                          "data/sounds.json");
    // ElementsAre fixes the number and the order of the errors as well, here the order of the
    // layers.
    EXPECT_THAT(errors, ::testing::ElementsAre(HasSubstr("/sounds/Bad/layers/0/frequency"),
                                               HasSubstr("/sounds/Bad/layers/1/wave")));
    // The names keep the order of the file. Sorted, "AlsoGood" would come first.
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"Good", "AlsoGood"}));
    EXPECT_EQ(bank.Clip("Bad"), nullptr);
    EXPECT_NE(bank.Clip("AlsoGood"), nullptr);
}

// AddText() keeps what the bank already holds, and on a clash the first definition wins while the
// rest of the second file is still taken.
TEST(SoundData, ASecondFileAddsItsSoundsAndMayNotRedefineOne) {
    SoundBank bank;
    bank.LoadText(R"({"sounds": {"A": {"length": 0.1, "layers": [{"wave": "noise"}]}}})",
                  "data/sounds.json");
    const std::vector<std::string> errors = bank.AddText(R"({"sounds": {
        "A": {"length": 0.5, "layers": [{"wave": "noise"}]},
        "B": {"length": 0.1, "layers": [{"wave": "noise"}]}}})",
                                                         "data/music.json");
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            "data/music.json: /sounds/A: a sound of this name is already defined"));
    EXPECT_EQ(bank.names(), (std::vector<std::string>{"A", "B"}));
    // 0.1 is the first file's length; 0.5 would mean that the refused definition had replaced it.
    EXPECT_DOUBLE_EQ(bank.Definition("A")->length, 0.1);
}

// Uses 0.5 s as a short sound and 8 s as a long one, since the bank treats the two differently: it
// keeps the short clip and leaves the long one to its holders.
TEST(SoundBankClips, SilentClipsHaveTheirLengthOnlyAndLongOnesLiveWhileHeld) {
    SoundBank bank;
    bank.LoadText(R"({"sounds": {
        "Blip": {"length": 0.5, "layers": [{"wave": "noise"}]},
        "Tune": {"length": 8, "layers": [{"wave": "noise"}]}}})",
                  "data/sounds.json");
    bank.SetSilent(true);
    const auto silent = bank.Clip("Tune");
    EXPECT_TRUE(silent->samples.empty());
    // The length comes from the definition, so a silent clip can still be timed although it has no
    // samples.
    EXPECT_EQ(silent->frames(), 8 * SoundClip::kSampleRate);

    bank.SetSilent(false);
    // A bare pointer holds nothing, so it would dangle if the bank didn't keep the clip itself.
    const SoundClip* blip = bank.Clip("Blip").get();
    EXPECT_EQ(bank.Clip("Blip").get(), blip);  // a short clip is kept
    // The pointer returned dies at the end of this statement, and the weak one doesn't prolong the
    // clip's life. The silent clip is still held at this point, so the expiry below also shows
    // that it wasn't handed out again.
    std::weak_ptr<const SoundClip> tune = bank.Clip("Tune");
    EXPECT_TRUE(tune.expired());  // nobody held the long one: it is gone
    auto held = bank.Clip("Tune");
    EXPECT_EQ(held->frames(), 8 * SoundClip::kSampleRate);
    EXPECT_EQ(bank.Clip("Tune"), held);  // the same while it is held
}

// On threads, and between frames where there are none: the same clip either way.
TEST(SoundBankClips, ALongClipMadeAsideStandsInWithItsLengthUntilItIsMade) {
    // Both are declared outside the loop, so they outlive the banks that are given a pointer to
    // them.
    ThreadWork threads;
    SlicedWork slices;
    // The casts give both pointers one type, which the braced list needs.
    for (BackgroundWork* work :
         {static_cast<BackgroundWork*>(&threads), static_cast<BackgroundWork*>(&slices)}) {
        SoundBank bank;
        bank.LoadText(R"({"sounds": {"Tune": {"length": 8, "layers": [{"wave": "noise"}]}}})",
                      "data/music.json");
        // Has to come before the first Clip() call, or the 8 s clip would be made on the spot.
        bank.SetMakeLongClipsAside(work);
        const auto standIn = bank.Clip("Tune");
        EXPECT_TRUE(standIn->samples.empty());
        EXPECT_EQ(standIn->frames(), 8 * SoundClip::kSampleRate);
        EXPECT_EQ(bank.Clip("Tune"), standIn);  // asked again while it is made: one making

        // With true the call sees the pending work through to its end: no slice is run in this
        // test, yet the clip is there.
        const std::vector<SoundBank::Made> made = bank.TakeMade(true);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.front().standIn, standIn);
        EXPECT_EQ(made.front().clip->samples.size(), 8u * SoundClip::kSampleRate);
        EXPECT_EQ(bank.Clip("Tune"), made.front().clip);
        // A finished clip is handed over once; the second call finds nothing left.
        EXPECT_TRUE(bank.TakeMade(true).empty());
    }
}

// Shows both sides of the limit: a 2 s clip is made at once even with work set, a 9 s clip waits
// for a slice.
TEST(SoundBankClips, BetweenFramesALongClipIsMadeOnlyWhenTheWorkRuns) {
    SlicedWork slices;
    SoundBank bank;
    bank.LoadText(R"({"sounds": {"Tune": {"length": 2, "layers": [{"wave": "noise"}]}}})",
                  "data/music.json");
    bank.SetMakeLongClipsAside(&slices);
    // Two seconds is not long: only longer clips go aside.
    EXPECT_FALSE(bank.Clip("Tune")->samples.empty());

    // LoadText() starts afresh, unlike AddText(): "Tune" is defined anew with 9 s and doesn't
    // clash with the 2 s one.
    bank.LoadText(R"({"sounds": {"Tune": {"length": 9, "layers": [{"wave": "noise"}]}}})",
                  "data/music.json");
    const auto standIn = bank.Clip("Tune");
    // Without true the call just collects what is finished and doesn't wait.
    EXPECT_TRUE(bank.TakeMade().empty());  // nothing ran yet
    // Even a slice of no time runs one step, and one step is enough for this piece of a single
    // layer.
    slices.RunSlice(0.0, [] { return 0.0; });
    const std::vector<SoundBank::Made> made = bank.TakeMade();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front().standIn, standIn);
    EXPECT_FALSE(made.front().clip->samples.empty());
}

// The error carries the second argument, the name for messages, and not the path that was tried on
// disk.
TEST(SoundData, AMissingFileIsReportedByName) {
    SoundBank bank;
    const std::vector<std::string> errors =
        bank.LoadFile("/nonexistent/sounds.json", "data/sounds.json");
    EXPECT_THAT(errors, ::testing::ElementsAre("data/sounds.json: cannot be opened"));
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// The takes of a sound made in several differ from each other but keep its length, and
// each is the same every time it is made.
TEST(SoundBankClips, TheTakesOfAVariedSoundDifferAndAreMadeAlikeEachTime) {
    constexpr const char* kStep = R"({"sounds": {"Step": {"length": 0.2, "variants": 3,
        "layers": [{"wave": "sine", "frequency": 120, "endFrequency": 60},
                   {"wave": "noise", "bandpass": 1800, "q": 1.4}]}}})";
    // Two banks, because a second request to one bank could return the clip it had kept, and the
    // comparison would prove nothing.
    SoundBank bank;
    ASSERT_TRUE(bank.LoadText(kStep, "data/sounds.json").empty());
    SoundBank again;
    ASSERT_TRUE(again.LoadText(kStep, "data/sounds.json").empty());
    std::vector<std::vector<float>> takes;
    for (int take = 0; take < 3; ++take) {
        const auto clip = bank.Clip("Step", take);
        EXPECT_EQ(clip->variant, take);
        EXPECT_EQ(clip->frames(), FrameAt(0.2));
        EXPECT_EQ(clip->samples, again.Clip("Step", take)->samples) << take;
        // Compared with all the earlier takes, not just the last, so that the third can't repeat
        // the first.
        for (const auto& earlier : takes) EXPECT_NE(clip->samples, earlier) << take;
        takes.push_back(clip->samples);
    }
    // Takes are numbered from 0, so with three of them number 3 is 3 % 3 = 0, the first again.
    EXPECT_EQ(bank.Clip("Step", 3)->samples, takes[0]);  // past the last it wraps round
}

}  // namespace
}  // namespace wb::test
