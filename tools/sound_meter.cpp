// Measures a recording of the game's sound: integrated loudness and true peak (ITU-R
// BS.1770), samples at full scale, and sounds that start with a click; optionally draws its
// spectrogram. The recording is raw float samples, interleaved, at 44100 Hz, as SDL's disk
// sound driver writes them:
//   SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=menu.raw SDL_VIDEODRIVER=offscreen
//       wakeblade --scene Menu --frames 1800
// (or, headless and faster than real time, wakeblade --headless --record-sound menu.raw ...)
//   sound_meter menu.raw [--channels N] [--from SECONDS] [--seconds SECONDS]
//                        [--spectrogram FILE.png] [--clicks]
// (--clicks lists where each click is), or, for every sound of a data folder as made (each take of
// each), how it starts:
//   sound_meter --sounds [DATA_DIR]
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Fft.h"
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/SoundBank.h"

namespace {

// Parse fills this from the command line, and main reads it to cut the wanted part out of the
// recording, measure it and, on request, list clicks and draw the spectrogram. Channels stays 1 or
// 2, because Parse refuses any other count.
struct Options {
    std::string file;
    int channels = 2;
    double from = 0.0;
    // Left unset, the part runs to the end of the recording; a given 0 is different and selects no
    // frames at all.
    std::optional<double> seconds;
    std::string spectrogram;
    bool listClicks = false;
};

// The whole text has to be the number: for "12s" stod stops after 2 of 3 characters, so the result
// is empty. The finite test is needed because stod accepts "inf" and "nan", and the catch turns
// its exceptions for non-numbers and out-of-range values into the same empty result.
std::optional<double> NumberOf(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// Prints its own message before returning false, so the caller only has to exit. When a flag is
// repeated, the last value wins.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--clicks") {
            options.listClicks = true;
        } else if (flag == "--spectrogram" && hasValue) {
            options.spectrogram = argv[++i];
        } else if ((flag == "--from" || flag == "--seconds" || flag == "--channels") && hasValue) {
            // The increment consumes the value, so the loop does not see it again as a file name,
            // and argv[i] in the message below is the value, not the flag.
            const std::optional<double> value = NumberOf(argv[++i]);
            if (!value) {
                std::fprintf(stderr, "sound_meter: %s takes a number of 0 or more, not \"%s\"\n",
                             flag.c_str(), argv[i]);
                return false;
            }
            if (flag == "--from") options.from = *value;
            if (flag == "--seconds") options.seconds = *value;
            if (flag == "--channels") {
                // Compared while still a double, so 1.5 is refused instead of being cut down to 1.
                if (*value != 1.0 && *value != 2.0) {
                    std::fprintf(stderr, "sound_meter: --channels is 1 or 2\n");
                    return false;
                }
                options.channels = static_cast<int>(*value);
            }
        } else if (options.file.empty() && !flag.starts_with("--")) {
            options.file = flag;
        } else {
            // Also reached by a flag that needs a value but comes last, and by a second file name.
            std::fprintf(stderr, "sound_meter: unknown or incomplete argument \"%s\"\n",
                         flag.c_str());
            return false;
        }
    }
    if (options.file.empty()) {
        std::fprintf(stderr,
                     "usage: sound_meter RECORDING.raw [--channels N] [--from S] [--seconds S] "
                     "[--spectrogram FILE.png] [--clicks]\n");
        return false;
    }
    return true;
}

// Log-frequency rows from 40 Hz to 20 kHz, 20 ms columns, -100..0 dB as dark to bright.
bool WriteSpectrogram(const std::vector<float>& samples, int channels, const std::string& file) {
    constexpr std::size_t kWindow = 4096;
    constexpr int kRows = 360;
    // 882 frames at 44100 Hz, so one second gives 50 columns. A remainder shorter than a hop gets
    // no column, and a part under 882 frames makes the function return false.
    const auto hop = static_cast<std::size_t>(wb::LoudnessMeter::kSampleRate * 0.02);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const int columns = static_cast<int>(frames / hop);
    if (columns == 0) return false;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(columns * kRows * 3), 0);
    std::vector<std::complex<double>> buffer(kWindow);
    for (int column = 0; column < columns; ++column) {
        const std::size_t centre = static_cast<std::size_t>(column) * hop;
        for (std::size_t i = 0; i < kWindow; ++i) {
            // The window is centred on the column's time, so column 0 covers frames -2048 to 2047.
            // Frames outside the part count as silence.
            const std::ptrdiff_t frame =
                static_cast<std::ptrdiff_t>(centre + i) - static_cast<std::ptrdiff_t>(kWindow / 2);
            double value = 0.0;
            if (frame >= 0 && static_cast<std::size_t>(frame) < frames) {
                for (int c = 0; c < channels; ++c) {
                    value += samples[static_cast<std::size_t>(frame) * channels + c];
                }
                // The channels are averaged into one signal, so 0.5 on the left and -0.5 on the
                // right cancel to 0.
                value /= channels;
            }
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kWindow);
            buffer[i] = value * window;
        }
        // The transform replaces the buffer's contents with the spectrum, which is why the buffer
        // is refilled for each column.
        wb::Fft(buffer);
        for (int row = 0; row < kRows; ++row) {
            // Row 0 is the top of the image and the highest pitch, about 19.7 kHz; row 359 is
            // exactly 40 Hz. Each row up is about 1.7% higher.
            const double hz = 40.0 * std::pow(500.0, static_cast<double>(kRows - 1 - row) / kRows);
            // Bins are about 10.8 Hz apart, so 40 Hz falls in bin 3 and several of the lowest rows
            // share a bin.
            const auto bin =
                std::min(kWindow / 2,
                         static_cast<std::size_t>(hz * kWindow / wb::LoudnessMeter::kSampleRate));
            // A full-scale sine under the Hann window peaks at a quarter of the window.
            const double magnitude = std::abs(buffer[bin]) / (kWindow / 4.0);
            // The floor keeps log10 away from 0. It equals -120 dB, which the clamp below turns to
            // black anyway.
            const double db = 20.0 * std::log10(std::max(magnitude, 1e-6));
            const double level = std::clamp((db + 100.0) / 100.0, 0.0, 1.0);
            unsigned char* pixel = &rgb[static_cast<std::size_t>((row * columns + column) * 3)];
            // At -20 dB the level is 0.8, giving red 228, green 163 and blue 0. Blue appears only
            // below level 0.6 and is strongest at 0.3, so it tints the quiet parts.
            pixel[0] = static_cast<unsigned char>(255.0 * std::sqrt(level));
            pixel[1] = static_cast<unsigned char>(255.0 * level * level);
            pixel[2] = static_cast<unsigned char>(255.0 * std::max(0.0, 0.6 - level) * level * 2);
        }
    }
    return stbi_write_png(file.c_str(), columns, kRows, 3, rgb.data(), columns * 3) != 0;
}

}  // namespace

// Each take's first sample, its share of highs at the start and whether that is a click.
int MeasureSounds(const std::filesystem::path& data) {
    wb::SoundBank bank;
    int faults = 0;
    for (const char* file : {"sounds.json", "music.json"}) {
        for (const std::string& error : bank.AddFile(data / file, file)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++faults;
        }
    }
    int clicks = 0;
    for (const std::string& name : bank.names()) {
        const int takes = bank.Definition(name)->variants;
        for (int take = 0; take < takes; ++take) {
            const auto clip = bank.Clip(name, take);
            const wb::LoudnessReport report = wb::LoudnessMeter::Measure(clip->samples, 1);
            const double share =
                wb::LoudnessMeter::OnsetHighShare(clip->samples.data(), clip->samples.size());
            const bool click = share > wb::LoudnessMeter::kClickShare;
            clicks += click ? 1 : 0;
            std::printf(
                "%-20s take %d: first sample %+.3f, highs at the start %.2f%s, "
                "%.1f LUFS, peak %.1f dBTP\n",
                name.c_str(), take, clip->samples.empty() ? 0.0 : clip->samples[0], share,
                click ? " CLICK" : "", report.integratedLufs, report.truePeakDbtp);
        }
    }
    std::printf("%d start with a click\n", clicks);
    return faults ? 1 : 0;
}

int main(int argc, char** argv) {
    // Recognised only as the first argument; anywhere later Parse rejects it as unknown.
    if (argc >= 2 && std::string(argv[1]) == "--sounds") {
        return MeasureSounds(argc >= 3 ? argv[2] : WAKEBLADE_ASSET_DIR);
    }
    Options options;
    // Status 2 means bad arguments; 1 means the recording or the spectrogram failed.
    if (!Parse(argc, argv, options)) return 2;
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sound_meter: %s cannot be opened\n", options.file.c_str());
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(options.channels);
    // Only whole floats are kept. With two channels a 20-byte file gives 5 floats but 2 frames,
    // and the fifth float is never used.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float),
                reinterpret_cast<char*>(samples.data()));
    const std::size_t totalFrames = bytes.size() / frameBytes;
    // Capping the start at the end keeps the unsigned subtraction below from wrapping; a start
    // past the end selects an empty part.
    const auto first = std::min(
        totalFrames, static_cast<std::size_t>(options.from * wb::LoudnessMeter::kSampleRate));
    std::size_t count = totalFrames - first;
    if (options.seconds) {
        // For a 10 s recording, --from 8 --seconds 5 starts at frame 352800 and keeps the
        // remaining 88200 frames, not 220500.
        count = std::min(
            count, static_cast<std::size_t>(*options.seconds * wb::LoudnessMeter::kSampleRate));
    }
    // Multiplying frames by channels makes the cut fall between frames, so left and right do not
    // swap.
    const std::vector<float> part(
        samples.begin() + static_cast<std::ptrdiff_t>(first * options.channels),
        samples.begin() + static_cast<std::ptrdiff_t>((first + count) * options.channels));
    // Checked before measuring, since one NaN would spread through every sum it enters. Only the
    // chosen part is tested.
    for (float sample : part) {
        if (!std::isfinite(sample)) {
            std::fprintf(stderr,
                         "sound_meter: %s holds samples that are not numbers; is it raw "
                         "32-bit float?\n",
                         options.file.c_str());
            return 1;
        }
    }

    const wb::LoudnessReport report = wb::LoudnessMeter::Measure(part, options.channels);
    std::printf("%s: %.1f s\n", options.file.c_str(), report.seconds);
    std::printf("integrated loudness: %.1f LUFS\n", report.integratedLufs);
    std::printf("true peak: %.1f dBTP (sample peak %.3f)\n", report.truePeakDbtp,
                report.samplePeak);
    std::printf("samples at full scale: %lld\n", static_cast<long long>(report.clampedSamples));
    std::printf("onsets: %lld, of which start with a click: %lld\n",
                static_cast<long long>(report.onsets), static_cast<long long>(report.onsetClicks));
    if (options.listClicks) {
        // The meter's times count from the start of the part; adding the offset gives the place in
        // the recording, so 1.25 s after --from 10 prints as 11.250.
        for (double at : report.clickSeconds) std::printf("  click at %.3f s\n", options.from + at);
    }
    if (!options.spectrogram.empty()) {
        // Drawn last, so the figures above are already printed if the image fails.
        if (!WriteSpectrogram(part, options.channels, options.spectrogram)) {
            std::fprintf(stderr, "sound_meter: could not write %s\n", options.spectrogram.c_str());
            return 1;
        }
        std::printf("spectrogram: %s\n", options.spectrogram.c_str());
    }
    return 0;
}
