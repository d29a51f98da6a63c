#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace wb {

// The advertising service of headless runs and tests: records every call in order
// ("CreateBanner unit=... -> 1", "Load 1", "Show 2", ...) and finishes a load only
// when a test says so.
class HeadlessAdService final : public AdService {
  public:
    AdHandle CreateBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
    AdHandle CreateInterstitial(const std::string& unitId) override;
    void Load(AdHandle ad, const AdRequest& request) override;
    void OnLoaded(AdHandle ad, std::function<void()> handler) override;
    void Show(AdHandle ad) override;
    void Hide(AdHandle ad) override;
    void Destroy(AdHandle ad) override;

    // Reports the ad as loaded: its handlers run now.
    void CompleteLoad(AdHandle ad);

    const std::vector<std::string>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    AdHandle lastCreated() const { return next_ - 1; }

  private:
    std::vector<std::string> calls_;
    std::map<AdHandle, std::vector<std::function<void()>>> loadedHandlers_;
    AdHandle next_ = 1;
};

}  // namespace wb
