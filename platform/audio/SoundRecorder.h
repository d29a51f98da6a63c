#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace wb {

class Mixer;

// A sound device without a sound card: it pulls from the mixer in blocks of kBlockFrames as
// a sound card's callback does, as many as the real time that passed allows, so between two
// pulls the game may publish once, twice or not at all, just as with a card. What it mixes
// it keeps, in a file (raw interleaved stereo float, as SDL's disk driver writes) or in
// memory. Headless runs record exactly the same each time.
class SoundRecorder final : public AudioDevice {
  public:
    SoundRecorder() = default;
    // Appends to `file` as it goes; check ok().
    explicit SoundRecorder(const std::filesystem::path& file);

    bool ok() const { return !file_.is_open() || file_.good(); }
    // What was recorded, when not written to a file.
    const std::vector<float>& samples() const { return samples_; }

    void Start(Mixer& mixer) override { mixer_ = &mixer; }
    void Stop() override { mixer_ = nullptr; }
    void FramePublished(int64_t frames) override;

  private:
    static constexpr int64_t kBlockFrames = 1024;

    Mixer* mixer_ = nullptr;
    int64_t owed_ = 0;  // frames of real time not yet pulled
    std::ofstream file_;
    std::vector<float> samples_;
    std::vector<float> buffer_;
};

}  // namespace wb
