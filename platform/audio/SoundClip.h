#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// A synthesised sound: mono float samples in -1..1. Shared between the frame thread and the
// device thread, so once made it is never changed. Where nothing listens (headless) a clip
// is silent: it has its length, which playback times, and no samples.
struct SoundClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int variant = 0;     // which take of a sound made in several
    bool music = false;  // a piece made to loop, played on the music bus
    std::vector<float> samples;
    int64_t silentLength = 0;  // in sample frames, of a silent clip

    int64_t frames() const {
        return samples.empty() ? silentLength : static_cast<int64_t>(samples.size());
    }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace wb
