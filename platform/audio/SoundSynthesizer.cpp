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

// Corrects the jump of a square or saw wave within one sample of it, so their harmonics
// stop near the pitch's own range instead of folding back as hiss above it.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// `step` is the phase advance per sample (frequency / rate).
double Oscillate(Waveform wave, double phase, double step) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square: {
            const double half = phase + 0.5 - std::floor(phase + 0.5);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, step);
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

// A two-pole state-variable filter (trapezoidal form: stable at any cutoff, even while it
// sweeps). The cutoff moves every sample; the coefficients, which cost a tangent, follow it
// every few samples, which no ear can tell from a smooth sweep.
class Filter {
  public:
    enum class Kind { LowPass, HighPass, BandPass };

    Filter(Kind kind, std::optional<double> cutoff, std::optional<double> endCutoff, double q,
           int64_t frames)
        : kind_(kind),
          active_(cutoff.has_value()),
          cutoff_(cutoff.value_or(0.0)),
          damping_(1.0 / q),
          factor_(std::pow(SlideFactor(cutoff_, endCutoff.value_or(cutoff_), frames), kRetune)) {
        if (active_) Retune();
    }

    double Process(double input) {
        if (!active_) return input;
        if (++sinceRetune_ == kRetune) {
            sinceRetune_ = 0;
            cutoff_ *= factor_;
            Retune();
        }
        const double v3 = input - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (kind_) {
            case Kind::LowPass:
                return v2;
            case Kind::HighPass:
                return input - damping_ * v1 - v2;
            case Kind::BandPass:
                return damping_ * v1;  // unity gain at the centre
        }
        return input;
    }

  private:
    static constexpr int kRetune = 16;

    void Retune() {
        const double limited = std::clamp(cutoff_, 1.0, 0.45 * kRate);
        const double g = std::tan(std::numbers::pi * limited / kRate);
        a1_ = 1.0 / (1.0 + g * (g + damping_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Kind kind_;
    bool active_;
    double cutoff_;
    double damping_;
    double factor_;
    int sinceRetune_ = 0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Butterworth: flat up to the cutoff, no ringing.
constexpr double kFlatQ = 0.7071;

class FilterChain {
  public:
    FilterChain(const SoundDefinition::Layer& layer, int64_t frames)
        : band_(Filter::Kind::BandPass, layer.bandpass, layer.endBandpass, layer.q, frames),
          high_(Filter::Kind::HighPass, layer.highpass, layer.endHighpass, kFlatQ, frames),
          low_(Filter::Kind::LowPass, layer.lowpass, layer.endLowpass, kFlatQ, frames) {}

    double Process(double input) { return low_.Process(high_.Process(band_.Process(input))); }

  private:
    Filter band_, high_, low_;
};

double Tremolo(const SoundDefinition::Layer& layer, double t) {
    if (layer.tremoloDepth <= 0.0 || layer.tremolo <= 0.0) return 1.0;
    const double dip = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * layer.tremolo * t);
    return 1.0 - layer.tremoloDepth * dip;
}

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
    FilterChain filters(layer, frames);
    const double slide = SlideFactor(note.frequency, note.endFrequency, frames);
    double frequency = note.frequency;
    double phase = 0.0;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t frame = note.startFrame + i;
        if (frame >= static_cast<int64_t>(out.size()) && !sound.loopable) break;
        const double step = frequency / kRate;
        const double raw =
            layer.wave == Waveform::Noise ? noise.Next() : Oscillate(layer.wave, phase, step);
        const double t = static_cast<double>(i) / kRate;
        const double level = envelope.Level(t) * Tremolo(layer, t);
        AddAt(out, frame, filters.Process(raw) * level * layer.volume, sound.loopable);
        phase += step;
        phase -= std::floor(phase);
        frequency *= slide;
    }
}

}  // namespace

SoundDefinition SoundSynthesizer::Variant(const SoundDefinition& sound, int variant) {
    SoundDefinition take = sound;
    if (variant <= 0) return take;
    NoiseGenerator shifts(static_cast<uint32_t>(variant) * 0x9E3779B9u + 17u);
    auto move = [](std::optional<double>& hz, double by) {
        if (hz) *hz *= by;
    };
    for (SoundDefinition::Layer& layer : take.layers) {
        const double pitch = 1.0 + 0.04 * shifts.Next();
        const double cutoff = 1.0 + 0.04 * shifts.Next();
        layer.frequency *= pitch;
        layer.endFrequency *= pitch;
        for (double& note : layer.notes) note *= pitch;
        move(layer.bandpass, cutoff);
        move(layer.endBandpass, cutoff);
        move(layer.highpass, cutoff);
        move(layer.endHighpass, cutoff);
        move(layer.lowpass, cutoff);
        move(layer.endLowpass, cutoff);
        layer.volume = std::clamp(layer.volume * (1.0 + 0.1 * shifts.Next()), 0.0, 1.0);
        layer.seed = layer.seed * 2654435761u + static_cast<uint32_t>(variant);
    }
    return take;
}

int64_t SoundSynthesizer::FramesOf(const SoundDefinition& sound) {
    return std::max<int64_t>(0, ToFrames(sound.length));
}

std::vector<float> SoundSynthesizer::Render(const SoundDefinition& sound) {
    std::vector<float> out(static_cast<std::size_t>(FramesOf(sound)), 0.0f);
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
