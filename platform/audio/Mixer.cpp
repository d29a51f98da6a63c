/*
 * Hands voices from the frame thread to the device thread and sums them into the output buffer.
 * Publish leaves the latest list under the mutex; Mix collects it first, merges it by id into its
 * own playing list, then mixes. The lock is held only while lists are moved, so mixing does not
 * hold up the frame thread.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace wb {

void Mixer::Publish(std::vector<Voice> voices) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A list not yet collected is replaced, so Mix sees only the newest one.
    published_ = std::move(voices);
    hasNews_ = true;
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    TakePublished();
    for (auto voice = playing_.begin(); voice != playing_.end();) {
        if (MixVoice(*voice, out, frames)) {
            ++voice;
        } else {
            finished_.push_back(voice->id);
            voice = playing_.erase(voice);
        }
    }
    // Clamped only after all voices are summed: 0.8 and 0.7 make 1.5, which goes out as 1.
    std::for_each(out, out + frames * kChannels,
                  [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

void Mixer::TakePublished() {
    std::vector<Voice> published;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!hasNews_) return;
        published = std::move(published_);
        published_.clear();
        hasNews_ = false;
    }
    std::vector<Voice> next;
    std::vector<uint64_t> stillFinished;
    for (Voice& voice : published) {
        if (!voice.clip) continue;
        if (HasFinished(voice.id)) {
            // The frame thread counts real time per frame and may not have seen the end yet.
            stillFinished.push_back(voice.id);
        } else if (Voice* current = FindPlaying(voice.id)) {
            current->volume = voice.volume;
            current->loop = voice.loop;
            next.push_back(std::move(*current));
        } else {
            next.push_back(std::move(voice));
        }
    }
    playing_ = std::move(next);
    // Ids no longer published drop out here, which keeps the list from growing.
    finished_ = std::move(stillFinished);
}

bool Mixer::MixVoice(Voice& voice, float* out, std::size_t frames) {
    const std::vector<float>& samples = voice.clip->samples;
    const auto length = static_cast<int64_t>(samples.size());
    if (length == 0) return false;
    // A looping voice may join past the clip's end: position 250 in a clip of 100 samples starts
    // at 50.
    if (voice.loop) voice.position %= length;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            voice.position = 0;
        }
        const float sample = samples[static_cast<std::size_t>(voice.position++)] * voice.volume;
        out[frame * kChannels] += sample;
        out[frame * kChannels + 1] += sample;
    }
    // A voice that used its last sample just as the buffer filled counts as finished now.
    return voice.loop || voice.position < length;
}

bool Mixer::HasFinished(uint64_t id) const {
    return std::find(finished_.begin(), finished_.end(), id) != finished_.end();
}

Voice* Mixer::FindPlaying(uint64_t id) {
    auto found =
        std::find_if(playing_.begin(), playing_.end(), [id](const Voice& v) { return v.id == id; });
    return found != playing_.end() ? &*found : nullptr;
}

}  // namespace wb
