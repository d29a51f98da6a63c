#pragma once

#include "platform/Engine.h"

namespace wb {

class ADManager;

// The menu's Play (or Continue) button: shows the interstitial, and a moment later sends
// the loading screen to the saved level, or to the first level in a new game.
class BeginButton final : public Component {
  public:
    static constexpr float kDelaySeconds = 0.27f;

    Ref<ADManager> adManager;

    void OnStart() override;
    void OnClick() override;

    void Clcik();
    // Opens the game's page in the store.
    void RateUs();
};

}  // namespace wb
