#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/SoundClip.h"

namespace wb {

// One sound being played, as the frame thread hands it to the mixer.
struct Voice {
    uint64_t id = 0;  // unique per play; a replay is a new voice
    std::shared_ptr<const SoundClip> clip;
    int64_t position = 0;  // in sample frames from the clip's start
    float volume = 1.0f;   // everything applied: source, one-shot and UI volume
    bool loop = false;
};

}  // namespace wb
