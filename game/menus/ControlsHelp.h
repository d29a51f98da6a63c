#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb {

class InputBindings;
class Label;

// One column of the help panel's table of controls, written into the label beside it every
// frame from the player's bindings (so a rebinding shows at once) in the chosen language:
// "actions" names each row, "keys" gives its keyboard keys, "buttons" its gamepad buttons.
// The rows: move, attack, the three skills, the two potions, pause, the attribute panel and
// the menus; the first line heads the column.
class ControlsHelp final : public Component {
  public:
    std::string column = "actions";  // actions, keys, buttons

    void OnCreate() override;
    void OnFrame() override;

    // The column's lines, head first.
    std::vector<std::string> Lines() const;

  private:
    std::string Text(const char* key) const;
    std::string Keys(const InputBindings& bindings, std::initializer_list<const char*> actions,
                     bool pad) const;

    Ref<Label> label_;
};

}  // namespace wb
