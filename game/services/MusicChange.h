#pragma once

#include "platform/Engine.h"

namespace wb {

class AudioSource;

// Two pieces of music on two sources of its own object, of which music 1 is the one that
// plays: every frame it starts music 1 again if it has ended and stops music 2. Music 2
// sounds only for the frame in which something bound to Music2Play calls it.
class MusicChange final : public Component {
  public:
    SoundRef musicOneClip;
    float musicOneVolume = 1.0f;
    SoundRef musicTwoClip;
    float musicTwoVolume = 1.0f;
    Ref<AudioSource> musicOneSource;
    Ref<AudioSource> musicTwoSource;

    void OnCreate() override;
    void OnFrame() override { Music1Play(); }

    void Music1Play();
    void Music2Play();

  private:
    Ref<AudioSource> AddSource(const SoundRef& clip, float volume);
};

}  // namespace wb
