#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/Voice.h"

namespace wb {

// Mixes the playing voices into stereo for the sound device. The frame thread publishes the
// voices that should sound once a frame; the device thread mixes at its own pace. A voice
// joins at the position it was published with and from then on keeps its own cursor, so the
// sound runs on smoothly between frames; a voice no longer published falls silent, and one
// that ran out is not started again.
class Mixer {
  public:
    static constexpr int kChannels = 2;

    // Frame thread.
    void Publish(std::vector<Voice> voices);

    // Device thread: writes `frames` interleaved stereo frames to `out`, clamped to -1..1.
    void Mix(float* out, std::size_t frames);

  private:
    void TakePublished();
    static bool MixVoice(Voice& voice, float* out, std::size_t frames);
    bool HasFinished(uint64_t id) const;
    Voice* FindPlaying(uint64_t id);

    std::mutex mutex_;
    std::vector<Voice> published_;  // guarded by mutex_
    bool hasNews_ = false;          // guarded by mutex_

    // Device thread only.
    std::vector<Voice> playing_;
    std::vector<uint64_t> finished_;
};

}  // namespace wb
