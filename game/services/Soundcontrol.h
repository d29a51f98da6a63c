#pragma once

#include "platform/Engine.h"

namespace wb {

class AudioSource;
class Slider;

// The sound slider: the interface sounds and the sounds of the hero, the merchant and the
// boss play at its value. The boss counts only if it was there when the slider was made;
// every other source (the wise man's, the enemies', the music) keeps its own volume.
class Soundcontrol final : public Component {
  public:
    Ref<Slider> volumeSlider;
    Ref<AudioSource> heroSource;
    Ref<AudioSource> merchantSource;
    Ref<AudioSource> bossSource;

    void OnCreate() override;
    void OnFrame() override;

  private:
    Ref<AudioSource> SourceOfTagged(const char* tag);
};

}  // namespace wb
