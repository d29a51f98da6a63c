#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/MasterLimiter.h"
#include "platform/audio/RoomReverb.h"
#include "platform/audio/Voice.h"

namespace wb {

// Mixes the playing voices into stereo for the sound device. The frame thread publishes the
// voices that should sound once a frame; the device thread mixes at its own pace. A voice
// joins at the position it was published with and from then on keeps its own cursor, so the
// sound runs on smoothly between frames; a voice no longer published fades out (music over
// most of a second, anything else within milliseconds), and one that ran out is not started
// again. Voices sum into their bus (effects, music, interface), each at its own level; the
// music bus ducks while a dialog is open; effects feed the room's reverb; the buses meet on
// the master bus, whose limiter keeps every sample under full scale without clamping.
class Mixer {
  public:
    static constexpr int kChannels = 2;
    // What the master bus adds to every sound's way out: the limiter's look-ahead.
    static constexpr std::size_t kLatencyFrames = MasterLimiter::kLookahead;
    // Bus levels: the sword and hits stand out, the music sits under them, the interface's
    // clicks between; the master level puts play at about -17 LUFS.
    static constexpr float kEffectsLevel = 1.0f;
    static constexpr float kMusicLevel = 0.95f;
    static constexpr float kInterfaceLevel = 0.7f;
    static constexpr float kMasterLevel = 0.8f;
    // What an effect at volume 1 comes out at, below the limiter's knee.
    static constexpr float kEffectsGain = kEffectsLevel * kMasterLevel * 0.9999f;

    // Frame thread.
    void Publish(std::vector<Voice> voices);
    void SetMusicDucked(bool ducked) { musicDucked_.store(ducked); }
    bool musicDucked() const { return musicDucked_.load(); }
    // The room's reverb: how much of the effects goes into it (0: none) and how long its
    // tail rings, in seconds.
    void SetReverb(float send, float seconds);
    // The voices the device has begun since the last call.
    std::vector<uint64_t> TakeStarted();
    // One-shots the device began past their first sample, since the mixer was made.
    int64_t lateStarts() const { return lateStarts_.load(); }

    // Device thread: writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, std::size_t frames);

  private:
    struct Playing {
        Voice voice;
        double cursor = 0.0;
        float gain = 0.0f;  // follows voice.volume smoothly, so a volume change never clicks
        float fade = 1.0f;
        float fadeStep = 0.0f;  // per frame
        bool releasing = false;
    };

    void TakePublished();
    void Release(Playing& playing);
    // Adds the voice to `bus`; false once it has ended.
    static bool MixVoice(Playing& playing, float* bus, std::size_t frames);
    bool HasFinished(uint64_t id) const;
    Playing* FindPlaying(uint64_t id);

    std::mutex mutex_;
    std::vector<Voice> published_;   // guarded by mutex_
    bool hasNews_ = false;           // guarded by mutex_
    std::vector<uint64_t> started_;  // guarded by mutex_
    std::atomic<bool> musicDucked_{false};
    std::atomic<float> reverbSend_{0.0f};
    std::atomic<float> reverbSeconds_{0.0f};
    std::atomic<int64_t> lateStarts_{0};

    // Device thread only.
    std::vector<Playing> playing_;
    std::vector<uint64_t> finished_;
    std::vector<float> effects_, music_, interface_, send_;
    float duck_ = 1.0f;
    RoomReverb reverb_;
    std::size_t reverbIdle_ = std::size_t{1} << 30;  // frames since the send closed
    MasterLimiter limiter_;
};

}  // namespace wb
