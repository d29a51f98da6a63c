#pragma once

#include "platform/ads/AdService.h"

namespace wb {

// Advertising switched off (--no-ads): ads can be made, asked for and shown as the game
// likes, but no load ever completes and nothing is ever drawn or kept.
class NoAdService final : public AdService {
  public:
    AdHandle CreateBanner(const std::string&, BannerSize, AdPosition) override { return next_++; }
    AdHandle CreateInterstitial(const std::string&) override { return next_++; }
    void Load(AdHandle, const AdRequest&) override {}
    void OnLoaded(AdHandle, std::function<void()>) override {}
    void Show(AdHandle) override {}
    void Hide(AdHandle) override {}
    void Destroy(AdHandle) override {}

  private:
    AdHandle next_ = 1;
};

}  // namespace wb
