#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace wb {

class Label;

// A button of the Display page: "fullscreen", "vsync" and "shake" switch on and off, "size"
// steps through the window sizes that fit the usable screen (all of them where the screen
// is unknown). Its caption shows the choice in the chosen language. Vsync and screen shake
// are kept in the settings store; fullscreen and the size are kept by the window.
class DisplayOption final : public Component {
  public:
    std::string setting = "fullscreen";  // fullscreen, size, vsync, shake
    Ref<Label> caption;

    void OnClick() override;
    void OnFrame() override;

    // The window sizes offered on a screen of that size, smallest first.
    static std::vector<std::pair<int, int>> SizesFitting(int screenWidth, int screenHeight);
};

}  // namespace wb
