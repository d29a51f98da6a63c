#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wb {

// A banner or interstitial made by the advertising service; 0 is none.
using AdHandle = uint32_t;

// What an ad load asks for. The game only ever sends the default request.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
};

enum class BannerSize { Standard };
// How tall a standard banner stands along the bottom of the 1280×720 interface canvas: menus
// that show one keep their buttons above it.
inline constexpr float kStandardBannerCanvasHeight = 64.0f;
enum class AdPosition { Bottom };

// The advertising service as the game sees it. Events (a banner's load finishing)
// are delivered on the frame thread, from Update.
class AdService {
  public:
    virtual ~AdService() = default;

    virtual AdHandle CreateBanner(const std::string& unitId, BannerSize size,
                                  AdPosition position) = 0;
    virtual AdHandle CreateInterstitial(const std::string& unitId) = 0;
    virtual void Load(AdHandle ad, const AdRequest& request) = 0;
    // Called once the ad has loaded; a failed load never calls it.
    virtual void OnLoaded(AdHandle ad, std::function<void()> handler) = 0;
    virtual void Show(AdHandle ad) = 0;
    virtual void Hide(AdHandle ad) = 0;
    virtual void Destroy(AdHandle ad) = 0;

    // Once per frame, on the frame thread.
    virtual void Update(double realTime) { (void)realTime; }
};

}  // namespace wb
