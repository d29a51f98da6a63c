#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wb {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How one clip of data/sounds.json is made: layers of shaped tones or noise, summed.
// Every time is in seconds.
struct SoundDefinition {
    // One note, or a sequence of notes, of a single waveform under one envelope.
    struct Layer {
        Waveform wave = Waveform::Sine;
        double start = 0.0;   // offset from the start of the clip
        double length = 0.0;  // of one note, release included
        double attack = 0.005;
        double decay = 0.0;
        double sustain = 1.0;  // level, 0..1
        double release = 0.02;
        double frequency = 0.0;  // Hz; a slide runs to endFrequency over the note
        double endFrequency = 0.0;
        // Filters, applied in this order, each sweeping exponentially to its end value over
        // the note: a band-pass centred on `bandpass` Hz with quality `q`, then a high-pass
        // and a low-pass (both 12 dB per octave) at their cutoffs in Hz.
        std::optional<double> bandpass;
        std::optional<double> endBandpass;
        double q = 2.0;
        std::optional<double> highpass;
        std::optional<double> endHighpass;
        std::optional<double> lowpass;
        std::optional<double> endLowpass;
        // A level that wavers `tremolo` times a second, dipping by `tremoloDepth` (0..1):
        // the judder of stone dragged over stone.
        double tremolo = 0.0;
        double tremoloDepth = 0.0;
        double volume = 1.0;
        uint32_t seed = 0;  // of the noise generator

        // A sequence: one note every `step` seconds, each at its own pitch in Hz (0 is a
        // rest) and sliding by the same ratio as the layer's own frequency does. Written
        // repeats are already expanded here.
        std::vector<double> notes;
        double step = 0.0;
    };

    std::string name;
    double length = 0.0;
    double volume = 1.0;
    // Made to loop: what rings past the end is folded back onto the start, so the
    // loop point has no gap.
    bool loopable = false;
    std::vector<Layer> layers;
    // So that a sound heard again and again does not sound the same each time: it is made
    // in `variants` slightly different takes (pitches, cutoffs and noise moved a little),
    // and each play picks one at random and moves its pitch by up to `pitchVariation`
    // (0.04: 4 %) and its level by up to `levelVariation` dB either way.
    int variants = 1;
    double pitchVariation = 0.0;
    double levelVariation = 0.0;
};

}  // namespace wb
