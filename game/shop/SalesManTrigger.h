#pragma once

#include "platform/Engine.h"

namespace wb {

// The merchant's area: the hero walking in opens his talk panel (or his sales panel
// when he has none) with a greeting; walking out closes every shop panel and message.
class SalesManTrigger final : public Component {
  public:
    Ref<GameObject> salesPanel;
    Ref<GameObject> bloodPanel;
    Ref<GameObject> powerPanel;
    Ref<GameObject> keyPanel;
    Ref<GameObject> firePanel;
    Ref<GameObject> angerPanel;
    Ref<GameObject> skill1Panel;
    Ref<GameObject> notEnoughMessage;
    Ref<GameObject> ownedMessage;
    SoundRef greetingSound;
    Ref<GameObject> dialogPanel;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wb
