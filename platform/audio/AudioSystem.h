#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Voice.h"

namespace wb {

class AudioDevice;
class Camera;

// Keeps every playing voice and its position. Playback runs on real time, measured at the
// start of each frame (one tick per frame headless), so a time scale of 0 does not hold
// sounds, and "is playing" turns false once a clip's length has passed. With a sound device
// a voice's time starts only once the mixer has taken it, so every sound starts at its
// first sample however frames and the device's pulls fall. At the end of every frame the
// voices go to the mixer, which a sound device, if attached, pulls from; each effect is
// panned by where its source stands beside the camera.
class AudioSystem final : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundBank& sounds() { return bank_; }
    Mixer& mixer() { return mixer_; }

    // While `holder` is active and enabled (an open dialog page), the music ducks.
    void DuckMusicWhile(Component& holder);
    // The room's reverb for effects, as the level's look sets it.
    void SetReverb(float send, float seconds) { mixer_.SetReverb(send, seconds); }

    // The UI toolkit's sound volume, 0..1; it scales sources marked as UI sounds only.
    void SetUiVolume(float volume);
    float uiVolume() const { return uiVolume_; }

    // Starts the device on the mixer (null: none). The system stops it before it goes.
    void AttachDevice(AudioDevice* device);

    // What AudioSource asks for.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, const SoundRef& sound, float volume);
    // An interface sound that belongs to no object (a button, a purchase): played once at
    // the UI volume, in the middle, and never stopped.
    void PlayInterface(const SoundRef& sound, float volume = 1.0f);
    void Stop(AudioSource& source);
    void StopClip(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    // What sounds now, every volume applied: what the mixer gets at the end of the frame.
    // Music still being made is left out until it is.
    std::vector<Voice> ActiveVoices() const;
    // Waits for the music being made and hands it to what plays it (also done, without
    // waiting, at the start of every frame).
    void FinishMaking() { Adopt(bank_.TakeMade(true)); }

    void Input() override;
    void EndOfFrame() override;

  private:
    struct Playing {
        uint64_t id;
        Ref<AudioSource> source;
        std::shared_ptr<const SoundClip> clip;
        int64_t position = 0;
        float volume = 1.0f;  // of a one-shot; the source's own volume comes on top
        bool oneShot = false;
        bool interface = false;  // played by no source: PlayInterface
        uint64_t startFrame = 0;
        float rate = 1.0f;   // playback speed, the pitch variation of this play
        bool taken = false;  // by the mixer: its time runs from then on
        int64_t waited = 0;  // frames of real time spent waiting for the mixer
    };

    // Puts made clips in place of their stand-ins, wherever these play or are held.
    void Adopt(const std::vector<SoundBank::Made>& made);
    void Replace(const std::shared_ptr<const SoundClip>& old,
                 std::shared_ptr<const SoundClip> clip);
    std::shared_ptr<const SoundClip> ClipFor(const AudioSource& source, const SoundRef& sound);
    void Start(AudioSource& source, std::shared_ptr<const SoundClip> clip, float volume,
               bool oneShot);
    // A one-shot's take, pitch and level for this play.
    struct Variation {
        int variant = 0;
        float rate = 1.0f;
        float level = 1.0f;
    };
    Variation VaryPlay(const SoundRef& sound);
    // Still has what plays it: an interface sound, or a source that lives.
    bool Sounds(const Playing& playing) const;
    // Marks the voices the mixer has begun.
    void NoteTaken();
    float PanOf(const Playing& playing) const;
    // Moves every voice on by `frames`; ends those that ran out or lost their source.
    void Advance(int64_t frames);
    bool Loops(const Playing& playing) const;
    float VolumeOf(const Playing& playing) const;
    int64_t RealTimeInFrames() const;

    Engine& engine_;
    SoundBank bank_;
    Mixer mixer_;
    AudioDevice* device_ = nullptr;
    std::vector<Playing> playing_;
    uint64_t nextId_ = 1;
    int64_t lastAdvance_ = 0;  // real time, in sample frames
    int64_t lastPublish_ = 0;
    float uiVolume_ = 1.0f;
    std::vector<Ref<Component>> ducks_;
    // Variation only: seeded alike every run, apart from the game's own random numbers so a
    // sound played or not never changes what the game does.
    std::mt19937 variation_{20240917u};
    Ref<Camera> camera_;                 // what effects are panned around
    std::vector<std::string> reported_;  // so a broken sound is reported once
};

}  // namespace wb
