/*
 * Spreads one slider's value over the interface sounds and three tagged objects' audio sources
 * every frame. The sources are looked up once in OnCreate.
 */
#include "game/services/Soundcontrol.h"

#include "game/core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiToolkit.h"

namespace wb {

void Soundcontrol::OnCreate() {
    volumeSlider = Ref<Slider>(GetComponent<Slider>());
    heroSource = SourceOfTagged(Tags::player);
    merchantSource = SourceOfTagged(Tags::salesMan);
    bossSource = SourceOfTagged(Tags::boss);
}

void Soundcontrol::OnFrame() {
    if (!volumeSlider) return;
    const float volume = volumeSlider->value;
    engine().system<UiToolkit>().SetSoundVolume(volume);
    if (heroSource) heroSource->SetVolume(volume);
    if (merchantSource) merchantSource->SetVolume(volume);
    // The tag is looked up again each frame, so the volume is set only while a boss is still
    // found.
    if (bossSource && engine().FindWithTag(Tags::boss)) bossSource->SetVolume(volume);
}

// A missing object or a missing source both give an empty reference, which OnFrame skips.
Ref<AudioSource> Soundcontrol::SourceOfTagged(const char* tag) {
    GameObject* tagged = engine().FindWithTag(tag);
    return Ref<AudioSource>(tagged ? tagged->GetComponent<AudioSource>() : nullptr);
}

}  // namespace wb

using wb::Soundcontrol;

WB_COMPONENT(Soundcontrol) {}
