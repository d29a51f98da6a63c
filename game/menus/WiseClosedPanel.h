#pragma once

#include "platform/Engine.h"

namespace wb {

// The button on each page of the wise man's dialog ("BackButton1" to "BackButton5" by its
// object's name): turns to the next page. The game stands still from the second page
// until the last is closed.
class WiseClosedPanel final : public Component {
  public:
    Ref<GameObject> page1;
    Ref<GameObject> page2;
    Ref<GameObject> page3;
    Ref<GameObject> page4;
    Ref<GameObject> page5;

    void OnClick() override;
};

}  // namespace wb
