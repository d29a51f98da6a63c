#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace wb {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), lastAdvance_(RealTimeInFrames()) {
    // Until a device listens, nothing needs samples: a headless run only times its sounds.
    bank_.SetSilent(true);
    bank_.SetMakeLongClipsAside(&engine.work());
    for (const char* name : AssetCatalog::kSoundFiles) {
        const std::filesystem::path file = engine.assets().root() / name;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        for (const std::string& error : bank_.AddFile(file, engine.assets().DisplayName(file))) {
            engine.console().Error(error);
        }
    }
}

AudioSystem::~AudioSystem() {
    if (device_) device_->Stop();
}

void AudioSystem::SetUiVolume(float volume) {
    uiVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::AttachDevice(AudioDevice* device) {
    if (device_) device_->Stop();
    device_ = device;
    bank_.SetSilent(device_ == nullptr);
    // What already plays goes on where it is, now with (or without) its samples.
    for (Playing& playing : playing_) {
        if (auto clip = bank_.Clip(playing.clip->name)) Replace(playing.clip, std::move(clip));
    }
    if (device_) device_->Start(mixer_);
}

void AudioSystem::Play(AudioSource& source) {
    StopClip(source);
    if (!source.clip) {
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": Play without a clip");
        return;
    }
    if (auto clip = ClipFor(source, source.clip)) {
        // While the source holds it, the bank hands out this same clip.
        source.madeClip_ = clip;
        Start(source, std::move(clip), 1.0f, false);
    }
}

void AudioSystem::PlayOneShot(AudioSource& source, const SoundRef& sound, float volume) {
    if (!sound) {
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": PlayOneShot without a sound");
        return;
    }
    if (auto clip = ClipFor(source, sound)) {
        Start(source, std::move(clip), std::clamp(volume, 0.0f, 1.0f), true);
    }
}

void AudioSystem::Stop(AudioSource& source) {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &source; });
}

void AudioSystem::StopClip(AudioSource& source) {
    std::erase_if(playing_, [&](const Playing& p) { return p.source == &source && !p.oneShot; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.source.get() == &source; });
}

std::vector<Voice> AudioSystem::ActiveVoices() const {
    std::vector<Voice> voices;
    for (const Playing& playing : playing_) {
        if (!playing.source) continue;
        // A stand-in would end at once in the mixer; the made clip joins where it should be.
        if (device_ && playing.clip->samples.empty()) continue;
        voices.push_back(
            {playing.id, playing.clip, playing.position, VolumeOf(playing), Loops(playing)});
    }
    return voices;
}

void AudioSystem::Input() {
    Adopt(bank_.TakeMade());
    const int64_t now = RealTimeInFrames();
    Advance(std::max<int64_t>(0, now - lastAdvance_));
    lastAdvance_ = now;
}

void AudioSystem::EndOfFrame() {
    std::erase_if(playing_, [](const Playing& p) { return !p.source; });
    mixer_.Publish(ActiveVoices());
}

void AudioSystem::Adopt(const std::vector<SoundBank::Made>& made) {
    for (const SoundBank::Made& one : made) Replace(one.standIn, one.clip);
}

void AudioSystem::Replace(const std::shared_ptr<const SoundClip>& old,
                          std::shared_ptr<const SoundClip> clip) {
    const std::shared_ptr<const SoundClip> replaced = old;  // `old` may be one of those changed
    for (Playing& playing : playing_) {
        if (playing.clip != replaced) continue;
        if (playing.source && playing.source->madeClip_ == replaced) {
            playing.source->madeClip_ = clip;
        }
        playing.clip = clip;
    }
}

std::shared_ptr<const SoundClip> AudioSystem::ClipFor(const AudioSource& source,
                                                      const SoundRef& sound) {
    if (auto clip = bank_.Clip(sound.name)) return clip;
    if (std::find(reported_.begin(), reported_.end(), sound.name) == reported_.end()) {
        reported_.push_back(sound.name);
        engine_.console().Warn("AudioSource on \"" + source.gameObject().name() +
                               "\": no sound \"" + sound.name +
                               "\" could be made from the sound data");
    }
    return nullptr;
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<const SoundClip> clip, float volume,
                        bool oneShot) {
    playing_.push_back({nextId_++, Ref<AudioSource>(source), std::move(clip), 0, volume, oneShot,
                        engine_.time().frameCount()});
}

void AudioSystem::Advance(int64_t frames) {
    const uint64_t thisFrame = engine_.time().frameCount();
    std::erase_if(playing_, [&](Playing& playing) {
        if (!playing.source) return true;
        // A voice started earlier in this frame has not sounded yet.
        if (playing.startFrame == thisFrame) return false;
        playing.position += frames;
        const int64_t length = playing.clip->frames();
        if (!Loops(playing)) return playing.position >= length;
        if (length > 0) playing.position %= length;
        return length == 0;
    });
}

bool AudioSystem::Loops(const Playing& playing) const {
    return !playing.oneShot && playing.source && playing.source->loop;
}

float AudioSystem::VolumeOf(const Playing& playing) const {
    const AudioSource& source = *playing.source;
    const float ui = source.uiSound ? uiVolume_ : 1.0f;
    return std::clamp(source.volume, 0.0f, 1.0f) * playing.volume * ui;
}

int64_t AudioSystem::RealTimeInFrames() const {
    return std::llround(engine_.time().realtime() * SoundClip::kSampleRate);
}

}  // namespace wb
