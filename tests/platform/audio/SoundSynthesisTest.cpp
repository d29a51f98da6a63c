/*
 * Synthesises tiny sounds from JSON and measures the samples, so that each property of the
 * synthesiser is checked by numbers instead of by ear. Synthesize builds a fresh bank for each
 * call and returns the clip of its one sound; peaks give levels, sign changes give pitch,
 * roughness gives brightness, and SoundSpectrum shows where the energy lies. Many tones use 441
 * Hz, whose cycle is exactly 100 frames at 44100 frames a second. Attack and release are often set
 * to 0 so that the envelope does not disturb what is measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundSpectrum.h"
#include "tests/platform/audio/SoundTestSupport.h"

namespace wb::test {
namespace {

TEST(SoundSynthesis, EnvelopeRisesDecaysToSustainAndReleasesToSilence) {
    const auto clip = Synthesize(R"({"length": 0.1, "layers": [{"wave": "sine", "frequency": 441,
        "attack": 0.01, "decay": 0.01, "sustain": 0.5, "release": 0.01, "length": 0.05}]})");
    const std::vector<float>& s = clip->samples;
    EXPECT_EQ(s.front(), 0.0f);
    // A straight rise reaches 0.3 after 3 of its 10 ms, so 0.35 leaves a little room.
    EXPECT_LT(PeakIn(s, 0.0, 0.003), 0.35f);            // still rising
    EXPECT_NEAR(PeakIn(s, 0.009, 0.011), 1.0f, 0.05f);  // full at the end of the attack
    EXPECT_NEAR(PeakIn(s, 0.025, 0.035), 0.5f, 0.02f);  // held at the sustain level
    // At 0.048 s a fifth of the release is left: 0.5 * 0.2 = 0.1.
    EXPECT_LT(PeakIn(s, 0.048, 0.05), 0.12f);           // nearly released
    EXPECT_EQ(PeakIn(s, 0.05, 0.1), 0.0f);              // silent after its length
}

TEST(SoundSynthesis, ANoteShorterThanItsEnvelopeFadesOutWithoutAJump) {
    // The release begins before the attack is done: it must start from where the level is.
    const auto clip = Synthesize(R"({"length": 0.05, "layers": [{"wave": "square",
        "frequency": 441, "attack": 0.03, "release": 0.02, "length": 0.03}]})");
    const std::vector<float>& s = clip->samples;
    // The release takes the last 0.02 s and so begins at 0.01 s, a third of the way up the attack.
    // The level must turn round at about 0.33; a release that started from full level would jump
    // to 1.
    EXPECT_LT(PeakIn(s, 0.0, 0.03), 0.35f);
    // With 1 ms of the 20 ms release left, the level is about 0.33 / 20, or 0.017.
    EXPECT_LT(PeakIn(s, 0.029, 0.03), 0.05f);
}

TEST(SoundSynthesis, ALayerStartsAtItsOffset) {
    const auto clip = Synthesize(R"({"length": 0.2, "layers": [
        {"wave": "square", "frequency": 441, "start": 0.05, "attack": 0}]})");
    // The end of a window is exclusive, so this one stops at the frame just before the layer
    // begins.
    EXPECT_EQ(PeakIn(clip->samples, 0.0, 0.05), 0.0f);
    EXPECT_EQ(PeakIn(clip->samples, 0.05, 0.06), 1.0f);
}

TEST(SoundSynthesis, PitchIsHeldOrSlidesToTheEndFrequency) {
    const auto held = Synthesize(R"({"length": 1, "layers": [{"wave": "sine", "frequency": 441,
        "attack": 0, "release": 0}]})");
    // Two sign changes a cycle: 441 Hz for one second gives 882.
    EXPECT_NEAR(CrossingsIn(held->samples, 0.0, 1.0), 882, 2);

    // 200 Hz to 800 Hz evenly in pitch: 200·4^t Hz.
    const auto slide = Synthesize(R"({"length": 1, "layers": [{"wave": "sine", "frequency": 200,
        "endFrequency": 800, "attack": 0, "release": 0}]})");
    // The number of cycles is the integral of 200·4^t over the span, and each cycle crosses zero
    // twice. The middle window tells the curve from a straight slide: it expects 80 crossings,
    // where a slide even in Hz would average 500 Hz there and give 100.
    const auto expected = [](double from, double to) {
        const double cycles = 200.0 * (std::pow(4.0, to) - std::pow(4.0, from)) / std::log(4.0);
        return 2.0 * cycles;
    };
    EXPECT_NEAR(CrossingsIn(slide->samples, 0.0, 0.1), expected(0.0, 0.1), 2);
    EXPECT_NEAR(CrossingsIn(slide->samples, 0.45, 0.55), expected(0.45, 0.55), 2);
    EXPECT_NEAR(CrossingsIn(slide->samples, 0.9, 1.0), expected(0.9, 1.0), 2);
}

TEST(SoundSynthesis, WaveformsHaveTheirShape) {
    // Returns the samples by value, so they outlive the clip they come from.
    const auto shape = [](const char* wave) {
        return Synthesize(std::string(R"({"length": 0.1, "layers": [{"wave": ")") + wave +
                          R"(", "frequency": 441, "attack": 0, "release": 0}]})")
            ->samples;
    };
    // Counts by absolute value, so both halves of the wave take part. For the square, two edges
    // with two samples each make 4 of the 100 frames in a cycle, which leaves 0.96 at full level.
    const auto fractionAbove = [](const std::vector<float>& s, float level) {
        return static_cast<double>(std::count_if(s.begin(), s.end(),
                                                 [&](float v) { return std::abs(v) > level; })) /
               static_cast<double>(s.size());
    };
    // A square sits at full level but for the sample on each side of its edges; a sine
    // spends a third of its time above 0.866; a triangle and a saw, being straight lines,
    // an eighth above 0.875.
    EXPECT_GT(fractionAbove(shape("square"), 0.999f), 0.95);
    // The sine is above 0.866 from 60 to 120 degrees of each half wave, 60 of 180.
    EXPECT_NEAR(fractionAbove(shape("sine"), 0.866f), 1.0 / 3.0, 0.02);
    EXPECT_NEAR(fractionAbove(shape("triangle"), 0.875f), 0.125, 0.02);
    EXPECT_NEAR(fractionAbove(shape("saw"), 0.875f), 0.125, 0.02);
    // The level counts cannot tell a saw from a triangle. This only makes sure that both run at
    // the same pitch, about 88 crossings in 0.1 s.
    EXPECT_NEAR(CrossingsIn(shape("saw"), 0.0, 0.1), CrossingsIn(shape("triangle"), 0.0, 0.1), 1);
}

TEST(SoundSynthesis, LowPassDarkensNoiseAndCanSweep) {
    const auto bright = Synthesize(R"({"length": 0.5, "layers": [{"wave": "noise", "seed": 3}]})");
    // The same seed as the bright noise, so the filter is the only difference. The window from 0.1
    // to 0.4 s keeps clear of the fades at both ends.
    const auto dark =
        Synthesize(R"({"length": 0.5, "layers": [{"wave": "noise", "seed": 3, "lowpass": 300}]})");
    EXPECT_LT(Roughness(dark->samples, 0.1, 0.4), Roughness(bright->samples, 0.1, 0.4) / 10.0);

    // Here the two ends themselves are compared, so the envelope is switched off; a fade would
    // lower the roughness there and mix with the effect of the sweep.
    const auto sweep = Synthesize(R"({"length": 1, "layers": [{"wave": "noise",
        "lowpass": 200, "endLowpass": 8000, "attack": 0, "release": 0}]})");
    EXPECT_GT(Roughness(sweep->samples, 0.9, 1.0), 5.0 * Roughness(sweep->samples, 0.0, 0.1));
}

TEST(SoundSynthesis, NoiseIsTheSameEveryTimeAndChangesWithTheSeed) {
    const char* noise = R"({"length": 0.2, "layers": [{"wave": "noise", "seed": 42}]})";
    const auto first = Synthesize(noise);
    // A second bank makes this clip, so equal samples mean equal synthesis and not one clip
    // returned twice.
    const auto again = Synthesize(noise);
    const auto other = Synthesize(R"({"length": 0.2, "layers": [{"wave": "noise", "seed": 43}]})");
    EXPECT_EQ(first->samples, again->samples);
    EXPECT_NE(first->samples, other->samples);
    // Independent values spread evenly from -1 to 1 would differ by 2/3 on average; a constant
    // would give 0.
    EXPECT_GT(Roughness(first->samples, 0.05, 0.15), 0.3);  // really noise, not a constant
}

// The layer's length applies to each note, not to the whole row: notes start every 0.1 s and sound
// for 0.05 s. A rest takes up its step like a note.
TEST(SoundSynthesis, NotesPlayOneStepApartAtTheirPitchAndRestsAreSilent) {
    const auto clip = Synthesize(R"({"length": 0.4, "layers": [{"wave": "sine", "step": 0.1,
        "length": 0.05, "attack": 0, "release": 0, "notes": ["A5", "-", "A4", "x"],
        "frequency": 2000}]})");
    const std::vector<float>& s = clip->samples;
    EXPECT_NEAR(CrossingsIn(s, 0.0, 0.05), 88, 2);  // 880 Hz
    // Spans the gap after the first note and the whole step of the rest.
    EXPECT_EQ(PeakIn(s, 0.05, 0.2), 0.0f);
    EXPECT_NEAR(CrossingsIn(s, 0.2, 0.25), 44, 2);   // 440 Hz
    EXPECT_NEAR(CrossingsIn(s, 0.3, 0.35), 200, 2);  // the layer's own pitch
    EXPECT_EQ(PeakIn(s, 0.35, 0.4), 0.0f);
}

// The layer runs from 0.9 to 1.2 s in a sound of 1 s. Without looping the last 0.2 s are cut off;
// with it they are added at the start, so they sound on across the seam.
TEST(SoundSynthesis, ALoopableSoundFoldsItsTailOntoItsStart) {
    const char* layers = R"("layers": [{"wave": "square", "frequency": 441, "start": 0.9,
        "length": 0.3, "attack": 0, "release": 0}]})";
    const auto cut = Synthesize(std::string(R"({"length": 1, )") + layers);
    const auto looped = Synthesize(std::string(R"({"length": 1, "loopable": true, )") + layers);
    EXPECT_EQ(PeakIn(cut->samples, 0.0, 0.9), 0.0f);
    EXPECT_EQ(PeakIn(looped->samples, 0.0, 0.2), 1.0f);
    EXPECT_EQ(PeakIn(looped->samples, 0.2, 0.9), 0.0f);
    // Folding must not lengthen the clip, or the loop would lose its beat.
    EXPECT_EQ(looped->frames(), cut->frames());
}

TEST(SoundSynthesis, VolumesScaleAndTheSumIsClampedToFullScale) {
    const auto quiet = Synthesize(R"({"length": 0.1, "volume": 0.5, "layers": [
        {"wave": "square", "frequency": 441, "attack": 0, "release": 0, "volume": 0.5}]})");
    // The two volumes multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(PeakIn(quiet->samples, 0.0, 0.1), 0.25f);

    const auto loud = Synthesize(R"({"length": 0.1, "layers": [
        {"wave": "square", "frequency": 441, "attack": 0, "release": 0},
        {"wave": "square", "frequency": 441, "attack": 0, "release": 0}]})");
    // Two equal squares add up to 2, which must be held at 1.
    EXPECT_EQ(PeakIn(loud->samples, 0.0, 0.1), 1.0f);
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// The layer text goes between the list's brackets as it is, so it may hold several layers
// separated by commas.
SoundSpectrum SpectrumOf(const std::string& layer, double seconds = 1.0) {
    return SoundSpectrum::Of(
        Synthesize(R"({"length": )" + std::to_string(seconds) + R"(, "layers": [)" + layer + "]}")
            ->samples);
}

TEST(SoundSpectrumOf, FindsAToneWhereItIsAndSplitsTwoByTheirLevels) {
    const SoundSpectrum tone =
        SpectrumOf(R"({"wave": "sine", "frequency": 1000, "attack": 0, "release": 0})");
    EXPECT_NEAR(tone.PeakHz(), 1000.0, 22.0);  // within a bin of 21.5 Hz
    EXPECT_GT(tone.ShareBetween(900, 1100), 0.99);
    EXPECT_NEAR(tone.CentroidHz(), 1000.0, 30.0);

    // Amplitudes 0.6 and 0.3: a fifth of the energy is the quieter tone's.
    const SoundSpectrum pair = SpectrumOf(R"({"wave": "sine", "frequency": 300, "attack": 0,
        "release": 0, "volume": 0.6}, {"wave": "sine", "frequency": 3000, "attack": 0,
        "release": 0, "volume": 0.3})");
    // Energy goes with the square of the amplitude: 0.09 / (0.36 + 0.09) = 0.2.
    EXPECT_NEAR(pair.ShareBetween(2000, 4000), 0.2, 0.01);
    EXPECT_NEAR(pair.ShareNear({300.0, 3000.0}, 0.15), 1.0, 0.01);
}

// The upper limit of 1e9 Hz simply means no limit, as the spectrum ends at half the sample rate.
TEST(SoundFilters, LowPassLeavesLittleAboveItsCutoffAndHighPassLittleBelow) {
    // Two poles: noise low-passed at 500 Hz keeps almost nothing above 2 kHz (one pole
    // would leave a sixth of it there, heard as hiss).
    EXPECT_LT(SpectrumOf(R"({"wave": "noise", "lowpass": 500})").ShareBetween(2000, 1e9), 0.03);
    EXPECT_LT(SpectrumOf(R"({"wave": "noise", "highpass": 4000})").ShareBetween(0, 1000), 0.01);
}

TEST(SoundFilters, BandPassKeepsItsBandAndSweepsItUpward) {
    const SoundSpectrum band = SpectrumOf(R"({"wave": "noise", "bandpass": 1000, "q": 4})");
    // A quality of 4 at 1000 Hz makes a band about 250 Hz wide; the limits lie about half an
    // octave to either side because the slopes still let some noise through.
    EXPECT_GT(band.ShareBetween(700, 1400), 0.6);
    EXPECT_NEAR(band.CentroidHz(), 1000.0, 350.0);

    const auto sweep = Synthesize(R"({"length": 1, "layers": [{"wave": "noise",
        "bandpass": 300, "endBandpass": 3000, "q": 3, "attack": 0, "release": 0}]})");
    const std::vector<float>& s = sweep->samples;
    // Cuts out a span by frame numbers. It may reach the end of the clip but not pass it: 1.0 s is
    // frame 44100, exactly the end.
    const auto part = [&](double from, double to) {
        return SoundSpectrum::Of({s.begin() + FrameAt(from), s.begin() + FrameAt(to)});
    };
    EXPECT_LT(part(0.0, 0.2).CentroidHz(), 700.0);
    EXPECT_GT(part(0.8, 1.0).CentroidHz(), 1800.0);
}

// The pitch must not divide the sample rate evenly. At 1470 Hz the 16th harmonic, 23520 Hz, would
// fold to 20580 Hz, right onto the 14th, and go unnoticed; at 1503 Hz the 15th folds to 21555 Hz,
// between its neighbours.
TEST(SoundFilters, SquareAndSawKeepToTheirHarmonicsInsteadOfFoldingIntoHiss) {
    // 1503 Hz: its harmonics above half the sample rate would fold back between them.
    std::vector<double> harmonics;
    // Gives 14 frequencies, up to 21042 Hz. A square has only the odd ones, but the one list
    // serves both waves.
    for (double f = 1503.0; f < 22050.0; f += 1503.0) harmonics.push_back(f);
    for (const char* wave : {"square", "saw"}) {
        SCOPED_TRACE(wave);
        const SoundSpectrum s = SpectrumOf(std::string(R"({"wave": ")") + wave +
                                           R"(", "frequency": 1503, "attack": 0, "release": 0})");
        EXPECT_GT(s.ShareNear(harmonics, 0.02), 0.995);
    }
}

// At 10 Hz one dip takes 0.1 s, starting from full level. The lowest point comes at 0.05 s with 1
// - 0.8 = 0.2 of the level. Each window spans about four cycles of the tone, enough for its peak
// to show the level.
TEST(SoundFilters, TremoloDipsTheLevelAtItsRate) {
    const auto clip = Synthesize(R"({"length": 1, "layers": [{"wave": "sine", "frequency": 441,
        "tremolo": 10, "tremoloDepth": 0.8, "attack": 0, "release": 0}]})");
    EXPECT_NEAR(PeakIn(clip->samples, 0.0, 0.01), 1.0f, 0.05f);
    EXPECT_NEAR(PeakIn(clip->samples, 0.045, 0.055), 0.2f, 0.05f);  // deepest half-way
    EXPECT_NEAR(PeakIn(clip->samples, 0.095, 0.105), 1.0f, 0.05f);
}

TEST(SoundSynthesis, NotesWrittenAsTextWithBarsAndRepeatsPlayAsTheList) {
    const auto listed = Synthesize(R"({"length": 0.8, "layers": [{"wave": "sine", "step": 0.1,
        "notes": ["A4", "-", "C5", "x", "A4", "-", "C5", "x"], "frequency": 300}]})");
    // Four notes played twice make the eight of the list. The bar is for the reader only: if it
    // took a step, the later notes would shift and the samples differ.
    const auto written = Synthesize(R"({"length": 0.8, "layers": [{"wave": "sine", "step": 0.1,
        "notes": "A4 - | C5 x", "repeat": 2, "frequency": 300}]})");
    EXPECT_EQ(listed->samples, written->samples);
}

}  // namespace
}  // namespace wb::test
