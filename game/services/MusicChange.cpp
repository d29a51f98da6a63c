/*
 * Builds two audio sources on its own object and switches between them, stopping one piece as the
 * other starts. OnFrame calls Music1Play, so that method runs again and again.
 */
#include "game/services/MusicChange.h"

#include "platform/audio/AudioSource.h"

namespace wb {

// Clips and volumes are copied to the sources once, here; changing the fields later has no effect
// on them.
void MusicChange::OnCreate() {
    musicOneSource = AddSource(musicOneClip, musicOneVolume);
    musicTwoSource = AddSource(musicTwoClip, musicTwoVolume);
}

void MusicChange::Music1Play() {
    // The isPlaying test lets the piece run on through the calls made every frame, and starts it
    // again after its end.
    if (musicOneSource && !musicOneSource->isPlaying()) musicOneSource->Play();
    if (musicTwoSource) musicTwoSource->Stop();
}

void MusicChange::Music2Play() {
    if (musicOneSource) musicOneSource->Stop();
    if (musicTwoSource) musicTwoSource->Play();
}

Ref<AudioSource> MusicChange::AddSource(const SoundRef& clip, float volume) {
    auto& source = gameObject().AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetVolume(volume);
    return Ref<AudioSource>(source);
}

}  // namespace wb

using wb::MusicChange;

WB_COMPONENT(MusicChange) {
    type.Field("musicOneClip", &MusicChange::musicOneClip)
        .Field("musicOneVolume", &MusicChange::musicOneVolume)
        .Field("musicTwoClip", &MusicChange::musicTwoClip)
        .Field("musicTwoVolume", &MusicChange::musicTwoVolume)
        .Op("Music1Play", &MusicChange::Music1Play)
        .Op("Music2Play", &MusicChange::Music2Play);
}
