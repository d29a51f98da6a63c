#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

class Label;

// A button of the Controls page: shows the action's keyboard key (or, with `pad`, its
// gamepad button) and, once pressed, makes the next key (button) the action's own. A key
// another action uses is refused, and the page's message line names that action; Esc, a
// click or a touch gives up. What is taken is saved in the settings store at once.
class RebindButton final : public Component {
  public:
    std::string action = "Attack";
    bool pad = false;
    Ref<Label> caption;
    Ref<Label> message;

    void OnClick() override;
    void OnFrame() override;
    void OnDisable() override;

  private:
    void Answer(const std::string& key);

    bool listening_ = false;
};

}  // namespace wb
