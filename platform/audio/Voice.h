#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/SoundClip.h"

namespace wb {

// Which part of the mix a voice sounds in: each has its own level, music ducks under
// dialog, and only effects are sent to the room's reverb.
enum class Bus { Effects, Music, Interface };

// One sound being played, as the frame thread hands it to the mixer.
struct Voice {
    uint64_t id = 0;  // unique per play; a replay is a new voice
    std::shared_ptr<const SoundClip> clip;
    int64_t position = 0;  // in sample frames from the clip's start
    float volume = 1.0f;   // everything applied: source, one-shot and UI volume
    bool loop = false;
    float pan = 0.0f;   // -1 (left) .. 1 (right)
    float rate = 1.0f;  // playback speed: 1.04 plays 4 % higher and shorter
    Bus bus = Bus::Effects;
};

}  // namespace wb
