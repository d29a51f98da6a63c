#pragma once

#include "platform/Engine.h"

namespace wb {

class AudioSource;
class Slider;

// The music slider: the level music (the main camera's source) plays at its value, from the
// frame it moves.
class MusicControl final : public Component {
  public:
    Ref<AudioSource> musicSource;
    Ref<Slider> volumeSlider;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace wb
