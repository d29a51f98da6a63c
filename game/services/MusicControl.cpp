/*
 * Copies the slider's value to the main camera's audio source every frame. Both are looked up once
 * in OnCreate, and if either is missing no volume is set.
 */
#include "game/services/MusicControl.h"

#include "game/core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"

namespace wb {

void MusicControl::OnCreate() {
    volumeSlider = Ref<Slider>(GetComponent<Slider>());
    if (GameObject* camera = engine().FindWithTag(Tags::mainCamera)) {
        musicSource = Ref<AudioSource>(camera->GetComponent<AudioSource>());
    }
}

void MusicControl::OnFrame() {
    if (musicSource && volumeSlider) musicSource->SetVolume(volumeSlider->value);
}

}  // namespace wb

using wb::MusicControl;

WB_COMPONENT(MusicControl) {}
