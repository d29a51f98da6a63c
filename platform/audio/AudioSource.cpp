/*
 * Forwards play and stop requests to the AudioSystem, which owns the list of what is sounding; the
 * source itself holds only its settings and the last clip made for it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace wb {

void AudioSource::Play() {
    // A request on an inactive source is dropped, not kept for later.
    if (isActiveAndEnabled()) engine().system<AudioSystem>().Play(*this);
}

void AudioSource::PlayOneShot(const SoundRef& sound, float oneShotVolume) {
    if (isActiveAndEnabled()) {
        engine().system<AudioSystem>().PlayOneShot(*this, sound, oneShotVolume);
    }
}

void AudioSource::Stop() {
    if (AudioSystem* system = engine().findSystem<AudioSystem>()) system->Stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = engine().findSystem<AudioSystem>();
    return system && system->IsPlaying(*this);
}

void AudioSource::SetClip(const SoundRef& newClip) {
    if (newClip.name == clip.name) return;
    // Stops only the source's own clip; one-shots play on. A clip with the same name returned
    // above, so setting it again does not interrupt the sound.
    if (AudioSystem* system = engine().findSystem<AudioSystem>()) system->StopClip(*this);
    clip = newClip;
    // Gives up the hold on the old clip, so the bank need not keep a long one for this source.
    madeClip_.reset();
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
}

void AudioSource::OnCreate() {
    // The first source brings the sound bank up, so faults in it show when a scene opens.
    engine().system<AudioSystem>();
}

void AudioSource::OnEnable() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace wb

using wb::AudioSource;

WB_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Field("uiSound", &AudioSource::uiSound)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}
