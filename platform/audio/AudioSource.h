#pragma once

#include <memory>

#include "platform/Engine.h"
#include "platform/audio/SoundClip.h"

namespace wb {

// Plays sounds of the sound bank from an object. Its own clip plays with Play (looping if
// `loop`); one-shots overlap it and each other and never loop. Everything it plays stops when
// the source is disabled, its object goes inactive or it is destroyed.
class AudioSource final : public Component {
  public:
    SoundRef clip;
    float volume = 1.0f;  // 0..1, applies to the clip and to one-shots
    bool loop = false;
    // Plays the clip whenever the source wakes: at its first activation and every time it is
    // enabled again, as a sound placed in a level or on a panel should.
    bool playOnStart = false;
    // A UI sound: scaled by the UI toolkit's sound volume as well.
    bool uiSound = false;

    // (Re)starts the clip from its beginning.
    void Play();
    void PlayOneShot(const SoundRef& sound, float oneShotVolume = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is sounding.
    bool isPlaying() const;
    // A different clip stops the one that plays; it does not start the new one.
    void SetClip(const SoundRef& newClip);
    void SetVolume(float newVolume);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    // The clip last played, held so that a long one (music), which the bank keeps only
    // while it is held, is made once for as long as the source may replay it.
    std::shared_ptr<const SoundClip> madeClip_;
};

}  // namespace wb
