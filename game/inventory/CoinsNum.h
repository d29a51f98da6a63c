#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;

// The hero's coins during a level, shown in the top-right corner of the display. Read from
// the saved game when created; saved only by the level exit.
class CoinsNum final : public Component {
  public:
    int32_t coins = 0;

    void CoinsNumAdd(int32_t amount) { coins += amount; }

    void OnCreate() override;
    void OnFrame() override;

  private:
    Ref<Label> countLabel;
};

}  // namespace wb
