#include "platform/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/SoundClip.h"

namespace wb {
namespace {

constexpr double kRate = SoundClip::kSampleRate;

int64_t ToFrames(double seconds) {
    return std::llround(seconds * kRate);
}

// Attack to full level, decay to the sustain level, then a release that starts wherever the
// level is, so a note shorter than its envelope still fades out instead of clicking.
class Envelope {
  public:
    explicit Envelope(const SoundDefinition::Layer& layer)
        : attack_(layer.attack),
          decay_(layer.decay),
          sustain_(layer.sustain),
          length_(layer.length),
          releaseStart_(std::max(0.0, layer.length - layer.release)) {}

    double Level(double t) const {
        if (t >= length_) return 0.0;
        if (t < releaseStart_) return Held(t);
        return Held(releaseStart_) * (length_ - t) / (length_ - releaseStart_);
    }

  private:
    double Held(double t) const {
        if (t < attack_) return t / attack_;
        t -= attack_;
        if (t < decay_) return 1.0 - (1.0 - sustain_) * t / decay_;
        return sustain_;
    }

    double attack_, decay_, sustain_, length_, releaseStart_;
};

// xorshift32: tiny, and the same numbers on every machine.
class NoiseGenerator {
  public:
    explicit NoiseGenerator(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

  private:
    uint32_t state_;
};

double Oscillate(Waveform wave, double phase) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0;
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

// The per-sample factor that takes `from` to `to` exponentially over `frames` samples:
// pitch and cutoff slides sound even when they move by the same ratio each moment.
double SlideFactor(double from, double to, int64_t frames) {
    if (from <= 0.0 || to <= 0.0 || frames <= 0) return 1.0;
    return std::pow(to / from, 1.0 / static_cast<double>(frames));
}

// A one-pole low-pass: gentle, and enough to turn white noise into rumble or hiss.
class LowPass {
  public:
    LowPass(std::optional<double> cutoff, std::optional<double> endCutoff, int64_t frames)
        : active_(cutoff.has_value()),
          cutoff_(cutoff.value_or(0.0)),
          factor_(SlideFactor(cutoff_, endCutoff.value_or(cutoff_), frames)) {}

    double Filter(double input) {
        if (!active_) return input;
        const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff_ / kRate);
        state_ += alpha * (input - state_);
        cutoff_ *= factor_;
        return state_;
    }

  private:
    bool active_;
    double cutoff_;
    double factor_;
    double state_ = 0.0;
};

// Adds a sample at `frame` of the clip. Past the end it is dropped, or folded onto the
// start when the clip is made to loop.
void AddAt(std::vector<float>& out, int64_t frame, double value, bool loopable) {
    const auto frames = static_cast<int64_t>(out.size());
    if (frame >= frames) {
        if (!loopable || frames == 0) return;
        frame %= frames;
    }
    out[static_cast<std::size_t>(frame)] += static_cast<float>(value);
}

struct Note {
    int64_t startFrame;
    double frequency;
    double endFrequency;
};

void RenderNote(const SoundDefinition& sound, const SoundDefinition::Layer& layer, const Note& note,
                NoiseGenerator& noise, std::vector<float>& out) {
    const int64_t frames = ToFrames(layer.length);
    const Envelope envelope(layer);
    LowPass lowPass(layer.lowpass, layer.endLowpass, frames);
    const double slide = SlideFactor(note.frequency, note.endFrequency, frames);
    double frequency = note.frequency;
    double phase = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t frame = note.startFrame + i;
        if (frame >= static_cast<int64_t>(out.size()) && !sound.loopable) break;
        const double raw =
            layer.wave == Waveform::Noise ? noise.Next() : Oscillate(layer.wave, phase);
        const double level = envelope.Level(static_cast<double>(i) / kRate);
        AddAt(out, frame, lowPass.Filter(raw) * level * layer.volume, sound.loopable);
        phase += frequency / kRate;
        phase -= std::floor(phase);
        frequency *= slide;
    }
}

}  // namespace

std::vector<float> SoundSynthesizer::Render(const SoundDefinition& sound) {
    std::vector<float> out(static_cast<std::size_t>(std::max<int64_t>(0, ToFrames(sound.length))),
                           0.0f);
    for (const SoundDefinition::Layer& layer : sound.layers) RenderLayer(sound, layer, out);
    for (float& sample : out) {
        sample = std::clamp(sample * static_cast<float>(sound.volume), -1.0f, 1.0f);
    }
    return out;
}

void SoundSynthesizer::RenderLayer(const SoundDefinition& sound,
                                   const SoundDefinition::Layer& layer, std::vector<float>& out) {
    NoiseGenerator noise(layer.seed);
    const int64_t startFrame = ToFrames(layer.start);
    if (layer.notes.empty()) {
        RenderNote(sound, layer, {startFrame, layer.frequency, layer.endFrequency}, noise, out);
        return;
    }
    const double slideRatio = layer.frequency > 0.0 ? layer.endFrequency / layer.frequency : 1.0;
    for (std::size_t i = 0; i < layer.notes.size(); ++i) {
        const double pitch = layer.notes[i];
        if (pitch <= 0.0) continue;
        const int64_t noteStart = startFrame + ToFrames(static_cast<double>(i) * layer.step);
        RenderNote(sound, layer, {noteStart, pitch, pitch * slideRatio}, noise, out);
    }
}

}  // namespace wb
