#pragma once

#include <cstdint>

namespace wb {

class Mixer;

// A sound output (the window build's sound card). The engine starts it with the mixer to pull
// from; the device then calls Mixer::Mix from its own thread whenever it needs more sound,
// as interleaved stereo float frames at SoundClip::kSampleRate. Headless runs have none.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void Start(Mixer& mixer) = 0;
    // Once this returns, the device thread no longer calls the mixer.
    virtual void Stop() = 0;
    // Called on the frame thread once a frame's voices are published, with the real time
    // the frame took in sample frames: a device without a thread of its own mixes here.
    virtual void FramePublished(int64_t /*frames*/) {}
};

}  // namespace wb
