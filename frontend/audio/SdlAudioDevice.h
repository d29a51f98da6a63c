#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace wb {

class Console;

// The sound card, through SDL: 44100 Hz stereo float, pulling from the engine's mixer on
// SDL's audio thread. Where no sound device opens (a machine without one, a container),
// it plays on SDL's "dummy" driver instead, which keeps time without a sound, so the game
// runs the same anywhere. Start and Stop may come in any order and any number of times.
class SdlAudioDevice final : public AudioDevice {
  public:
    // What happened on the way (the driver used, a fallback) is reported there, when given.
    explicit SdlAudioDevice(Console* console = nullptr) : console_(console) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Start(Mixer& mixer) override;
    void Stop() override;

    bool running() const { return device_ != 0; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), empty while stopped.
    const std::string& driver() const { return driver_; }

  private:
    static void Fill(void* self, uint8_t* stream, int bytes);
    bool Open(Mixer& mixer);

    Console* console_;
    Mixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    bool onDummyDriver_ = false;
    bool subsystemStarted_ = false;
    std::string driver_;
};

}  // namespace wb
