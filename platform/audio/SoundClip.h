#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

// A synthesised sound: mono float samples in -1..1. Shared between the frame thread and the
// device thread, so once made it is never changed.
struct SoundClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    int64_t frames() const { return static_cast<int64_t>(samples.size()); }
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace wb
