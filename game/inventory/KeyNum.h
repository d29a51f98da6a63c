#pragma once

#include "platform/Engine.h"

namespace wb {

class Label;

// The hero's keys during a level, shown in the top-right corner of the display. Read from
// the saved game when created; saved only by the level exit.
class KeyNum final : public Component {
  public:
    int32_t keys = 0;

    void KeyNumAdd(int32_t amount) { keys += amount; }

    void OnCreate() override;
    void OnFrame() override;

  private:
    Ref<Label> countLabel;
};

}  // namespace wb
