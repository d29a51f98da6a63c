/*
 * Turns the latest published list of voices into interleaved stereo. Publish leaves a list under
 * the mutex, and the next Mix merges it into the voices it is already playing, renders each into
 * the effects, music or interface bus, then adds reverb, ducking and the limiter. The ids of
 * voices that began go back through TakeStarted. The playing voices, buses and finished ids are
 * used without a lock, so calls to Mix must not overlap.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wb {
namespace {

constexpr float kRate = SoundClip::kSampleRate;

// Music under an open dialog: -5 dB, reached over about a fifth of a second.
constexpr float kDuckedMusic = 0.562f;
constexpr float kDuckSeconds = 0.2f;

// A voice joining partway (or music at all) rises over this instead of jumping in.
constexpr float kJoinFadeSeconds = 0.005f;
constexpr float kMusicFadeInSeconds = 0.03f;
// A stopped voice falls silent over this: music fades out with its scene.
constexpr float kStopFadeSeconds = 0.01f;
constexpr float kMusicFadeOutSeconds = 0.75f;
// Volume changes glide over about 5 ms.
constexpr float kGainGlide = 1.0f / (0.005f * kRate);

// The step that crosses 0 to 1 in the given time: at 44100 Hz, 0.01 s gives 1/441. Times under one
// frame give a step of 1, an immediate change.
float PerFrame(float seconds) {
    return 1.0f / std::max(1.0f, seconds * kRate);
}

// Constant-power panning, unity in both speakers at the centre.
void PanGains(float pan, float& left, float& right) {
    // Pan -1 gives angle 0: left 1.414, right 0. Pan 0 gives 45 degrees and 1 in both. The squares
    // always add up to 2.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    left = std::numbers::sqrt2_v<float> * std::cos(angle);
    right = std::numbers::sqrt2_v<float> * std::sin(angle);
}

}  // namespace

// The list is complete, not a set of changes: it replaces one not yet picked up, and a voice left
// out of it is faded out. hasNews_ tells an empty list, which stops everything, from no new list.
void Mixer::Publish(std::vector<Voice> voices) {
    const std::lock_guard<std::mutex> lock(mutex_);
    published_ = std::move(voices);
    hasNews_ = true;
}

void Mixer::SetReverb(float send, float seconds) {
    reverbSend_.store(std::clamp(send, 0.0f, 1.0f));
    reverbSeconds_.store(std::clamp(seconds, 0.0f, 4.0f));
}

// Each start is handed out once; the list is emptied here.
std::vector<uint64_t> Mixer::TakeStarted() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint64_t> started = std::move(started_);
    started_.clear();
    return started;
}

void Mixer::Mix(float* out, std::size_t frames) {
    const std::size_t samples = frames * kChannels;
    // MixVoice adds to its bus, so the buses must be zeroed first.
    for (std::vector<float>* bus : {&effects_, &music_, &interface_}) bus->assign(samples, 0.0f);
    TakePublished();
    for (auto playing = playing_.begin(); playing != playing_.end();) {
        std::vector<float>& bus = playing->voice.bus == Bus::Music       ? music_
                                  : playing->voice.bus == Bus::Interface ? interface_
                                                                         : effects_;
        if (MixVoice(*playing, bus.data(), frames)) {
            ++playing;
        } else {
            // The next published list may still name this voice; without its id here it would be
            // taken for a new one and start again.
            finished_.push_back(playing->voice.id);
            playing = playing_.erase(playing);
        }
    }

    std::fill(out, out + samples, 0.0f);
    // The reverb runs on after its send closes until its tail has died away.
    const float send = reverbSend_.load();
    const float tail = reverbSeconds_.load();
    // Counts frames since the send closed, capped so that it cannot overflow. With a tail of 1.5 s
    // the reverb runs on for 3.5 s.
    reverbIdle_ = send > 0.0f ? 0 : std::min(reverbIdle_ + frames, std::size_t{1} << 30);
    if (reverbIdle_ < static_cast<std::size_t>((2.0f * tail + 0.5f) * kRate)) {
        reverb_.SetTail(tail);
        send_.resize(frames);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            send_[frame] = send * 0.5f * (effects_[frame * 2] + effects_[frame * 2 + 1]);
        }
        // From here out holds the reverb alone, or silence if it was skipped, and the loop below
        // adds the buses to it.
        reverb_.Process(send_.data(), out, frames);
    }
    const float duckTarget = musicDucked_.load() ? kDuckedMusic : 1.0f;
    const float duckStep = PerFrame(kDuckSeconds);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Moves once per frame, outside the channel loop, so both speakers duck alike.
        duck_ += std::clamp(duckTarget - duck_, -duckStep, duckStep);
        for (std::size_t channel = 0; channel < kChannels; ++channel) {
            const std::size_t i = frame * kChannels + channel;
            out[i] =
                kMasterLevel * (out[i] + kEffectsLevel * effects_[i] +
                                kMusicLevel * duck_ * music_[i] + kInterfaceLevel * interface_[i]);
        }
    }
    limiter_.Process(out, frames);
}

void Mixer::TakePublished() {
    std::vector<Voice> published;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // With no new list the current voices simply play on.
        if (!hasNews_) return;
        published = std::move(published_);
        published_.clear();
        hasNews_ = false;
    }
    std::vector<Playing> next;
    std::vector<uint64_t> stillFinished;
    std::vector<uint64_t> started;
    for (Voice& voice : published) {
        if (!voice.clip) continue;
        // Ids are kept only while they are still published, so the finished list does not grow.
        if (HasFinished(voice.id)) {
            // The frame thread counts real time per frame and may not have seen the end yet.
            stillFinished.push_back(voice.id);
        } else if (Playing* current = FindPlaying(voice.id); current && !current->releasing) {
            // Only volume, loop and pan follow the new list. The mixer's own cursor sets the place
            // in the clip; the published position matters only when a voice joins.
            current->voice.volume = voice.volume;
            current->voice.loop = voice.loop;
            current->voice.pan = voice.pan;
            next.push_back(std::move(*current));
            // The move leaves the id behind in the old entry, so without this the loop below would
            // release the voice as well.
            current->voice.id = 0;  // taken over
        } else if (!current) {
            // Reached only by an id not playing at all. One published again while it fades out
            // takes neither branch and finishes its fade.
            Playing joined;
            joined.cursor = static_cast<double>(voice.position);
            joined.gain = voice.volume;
            const bool music = voice.bus == Bus::Music;
            if (voice.position > 0 || music) {
                joined.fade = 0.0f;
                joined.fadeStep = PerFrame(music ? kMusicFadeInSeconds : kJoinFadeSeconds);
                if (!voice.loop) lateStarts_.fetch_add(1);
            }
            started.push_back(voice.id);
            joined.voice = std::move(voice);
            next.push_back(std::move(joined));
        }
    }
    // What is no longer published fades out.
    for (Playing& playing : playing_) {
        if (playing.voice.id == 0) continue;
        if (!playing.releasing) Release(playing);
        next.push_back(std::move(playing));
    }
    playing_ = std::move(next);
    finished_ = std::move(stillFinished);
    // Appended, not replaced, because several mixes can pass before TakeStarted is called.
    if (!started.empty()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        started_.insert(started_.end(), started.begin(), started.end());
    }
}

// The fade falls from wherever it stands, so a voice stopped while still rising does not jump.
void Mixer::Release(Playing& playing) {
    playing.releasing = true;
    playing.fadeStep =
        -PerFrame(playing.voice.bus == Bus::Music ? kMusicFadeOutSeconds : kStopFadeSeconds);
}

// Adds one voice to its bus and returns false once it is over, by running out or by fading to
// nothing. The clip is read as a single channel that panning spreads over both speakers.
bool Mixer::MixVoice(Playing& playing, float* bus, std::size_t frames) {
    Voice& voice = playing.voice;
    const std::vector<float>& samples = voice.clip->samples;
    const auto length = static_cast<double>(samples.size());
    if (samples.empty()) return false;
    float left = 1.0f;
    float right = 1.0f;
    PanGains(voice.pan, left, right);
    const double rate = std::clamp(static_cast<double>(voice.rate), 0.25, 4.0);
    // A looping voice may join at a position several lengths in; this brings it back inside the
    // clip.
    if (voice.loop) playing.cursor = std::fmod(playing.cursor, length);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        if (playing.cursor >= length) {
            if (!voice.loop) return false;
            // Subtracting the length keeps the fraction past the end, so the loop stays in time at
            // uneven rates.
            playing.cursor -= length;
        }
        const auto index = static_cast<std::size_t>(playing.cursor);
        const auto fraction = static_cast<float>(playing.cursor - static_cast<double>(index));
        // After the last sample comes the first one in a loop, and silence otherwise, so both ends
        // join without reading past the clip.
        const float next = index + 1 < samples.size() ? samples[index + 1]
                           : voice.loop               ? samples[0]
                                                      : 0.0f;
        // A cursor of 10.25 gives three quarters of sample 10 and one quarter of sample 11.
        const float sample = samples[index] + fraction * (next - samples[index]);
        playing.gain += std::clamp(voice.volume - playing.gain, -kGainGlide, kGainGlide);
        playing.fade = std::clamp(playing.fade + playing.fadeStep, 0.0f, 1.0f);
        const float level = sample * playing.gain * playing.fade;
        bus[frame * kChannels] += level * left;
        bus[frame * kChannels + 1] += level * right;
        playing.cursor += rate;
        if (playing.releasing && playing.fade <= 0.0f) return false;
    }
    // A voice that used up its clip exactly at the end of this buffer is reported over now, not
    // one call later.
    return voice.loop || playing.cursor < length;
}

bool Mixer::HasFinished(uint64_t id) const {
    return std::find(finished_.begin(), finished_.end(), id) != finished_.end();
}

// The pointer goes into playing_ and lasts only until that vector changes; TakePublished therefore
// gathers its result in a separate one.
Mixer::Playing* Mixer::FindPlaying(uint64_t id) {
    auto found = std::find_if(playing_.begin(), playing_.end(),
                              [id](const Playing& p) { return p.voice.id == id; });
    return found != playing_.end() ? &*found : nullptr;
}

}  // namespace wb
