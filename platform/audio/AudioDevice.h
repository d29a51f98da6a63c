#pragma once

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
};

}  // namespace wb
