#pragma once

#include "platform/Engine.h"

namespace wb {

class AudioSource;

// The wise man: the hero walking up opens the first page of his dialog with a greeting;
// walking away closes every page and silences him.
class WiseManTrigger final : public Component {
  public:
    Ref<GameObject> page1;
    Ref<GameObject> page2;
    Ref<GameObject> page3;
    Ref<GameObject> page4;
    Ref<GameObject> page5;
    SoundRef greetingSound;

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    Ref<AudioSource> voice;
};

}  // namespace wb
