#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;

// The hero's stones during a level, shown in the top-right corner of the display. Read from
// the saved game when created; saved only by the level exit.
class Stones final : public Component {
  public:
    int32_t stones = 0;

    void StonesNumAdd(int32_t amount) { stones += amount; }

    void OnCreate() override;
    void OnFrame() override;

  private:
    Ref<Label> countLabel;
};

}  // namespace wb
