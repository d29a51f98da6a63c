#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ads/AdService.h"

namespace wb {

// The scene's door to the advertising service: a bottom banner and a full-screen
// interstitial. It shows nothing by itself; the menu, the hero and the level exits
// call it at the breaks of the game.
class ADManager final : public Component {
  public:
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    AdHandle banner = 0;
    AdHandle interstitial = 0;

    void OnCreate() override;

    void requestBannerScreenAd();
    void showBannerAd() { requestBannerScreenAd(); }
    void bannerOrnek() { requestBannerScreenAd(); }
    void closeBannerAd();
    void requestFullScreenAd();
    void showFullScreenAd();
    void closeFullAd();
};

}  // namespace wb
