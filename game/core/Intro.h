#pragma once

#include <string>

#include "platform/Engine.h"

namespace wb {

// The title picture that opens the game: drawn over the whole screen while a countdown
// runs out, or at once on any key, click or tap, then the next scene opens. The countdown
// moves on every GUI pass.
class Intro final : public Component {
  public:
    std::string introImage;
    float countdownSpeed = 0.2f;
    float countdown = 1.0f;
    float countdownDirection = -1.0f;
    std::string levelToLoad;

    void OnFrame() override;
    void OnGui() override;

  private:
    bool opened = false;
};

}  // namespace wb
