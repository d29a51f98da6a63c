#include "frontend/audio/SdlAudioDevice.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/Console.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundClip.h"

namespace wb {
namespace {

#ifdef __EMSCRIPTEN__
// About 93 ms: a page is filled from the frame's own thread, between frames, so the buffer
// must outlast a slow frame or the sound stutters.
constexpr Uint16 kBufferFrames = 4096;
#else
// About 23 ms at 44100 Hz: short enough that a sword's swing sounds with it.
constexpr Uint16 kBufferFrames = 1024;
#endif

// ALSA prints its own lines ("ALSA lib confmisc.c:...: cannot find card '0'") straight to
// stderr while SDL probes it, before the game can say in one line that it plays silently.
// SDL loads ALSA at run time, so it is reached the same way: the library is loaded once and
// stays loaded, and its error handler says nothing. Without ALSA there is nothing to quiet.
#ifdef __EMSCRIPTEN__
void QuietAlsa() {}  // a browser plays through Web Audio
#else
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(&IgnoreAlsaError);
        return set != nullptr;
    }();
    (void)done;
}
#endif

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

void SdlAudioDevice::Fill(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * Mixer::kChannels);
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudioDevice::Open(Mixer& mixer) {
    SDL_AudioSpec wanted{};
    wanted.freq = SoundClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Fill;
    wanted.userdata = this;
    mixer_ = &mixer;
    // No changes allowed: SDL converts to whatever the card wants, so Fill always gets this.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    return device_ != 0;
}

void SdlAudioDevice::Start(Mixer& mixer) {
    Stop();
    QuietAlsa();
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystemStarted_ = true;
        if (!Open(mixer)) failure = SDL_GetError();
    } else {
        failure = SDL_GetError();
    }
    if (!device_) {
        if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        if (SDL_AudioInit("dummy") == 0) {
            onDummyDriver_ = true;
            Open(mixer);
        }
        if (!device_) {
            if (onDummyDriver_) SDL_AudioQuit();
            onDummyDriver_ = false;
            if (console_)
                console_->Warn("no sound: " + failure + "; and SDL's silent driver " +
                               "failed too (" + SDL_GetError() + ")");
            return;
        }
        if (console_) console_->Info("no sound device (" + failure + "); playing silently");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::Stop() {
    if (device_) {
        // Waits for a Fill in progress: after this the mixer is never called again.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (onDummyDriver_) SDL_AudioQuit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    onDummyDriver_ = false;
    subsystemStarted_ = false;
    mixer_ = nullptr;
    driver_.clear();
}

}  // namespace wb
