/*
 * Turns elapsed time into whole blocks pulled from the mixer, and stores them in the open file, or
 * in memory when none is open.
 */
#include "platform/audio/SoundRecorder.h"

#include <algorithm>

#include "platform/audio/Mixer.h"

namespace wb {

SoundRecorder::SoundRecorder(const std::filesystem::path& file)
    : file_(file, std::ios::binary | std::ios::trunc) {}

void SoundRecorder::FramePublished(int64_t frames) {
    if (!mixer_) return;
    // What falls short of a block waits: 500 owed plus 800 makes one block and leaves 276.
    owed_ += std::max<int64_t>(0, frames);
    buffer_.resize(static_cast<std::size_t>(kBlockFrames) * Mixer::kChannels);
    for (; owed_ >= kBlockFrames; owed_ -= kBlockFrames) {
        mixer_->Mix(buffer_.data(), static_cast<std::size_t>(kBlockFrames));
        if (file_.is_open()) {
            file_.write(reinterpret_cast<const char*>(buffer_.data()),
                        static_cast<std::streamsize>(buffer_.size() * sizeof(float)));
        } else {
            samples_.insert(samples_.end(), buffer_.begin(), buffer_.end());
        }
    }
}

}  // namespace wb
