/*
 * Creates, loads, shows and removes the banner and the interstitial through the engine's ad
 * service. The unit ids are read from the settings in OnCreate, so that must come before a
 * request. A handle of 0 means nothing has been requested yet, and the show and close methods then
 * do nothing.
 */
#include "game/services/ADManager.h"

namespace wb {

void ADManager::OnCreate() {
    const AssetCatalog& config = engine().assets();
    appId = config.Setting("ads/appId");
    bannerUnitId = config.Setting("ads/bannerUnitId");
    interstitialUnitId = config.Setting("ads/interstitialUnitId");
}

// The banner needs no separate show call, since the load callback shows it; showBannerAd and
// bannerOrnek both lead here.
void ADManager::requestBannerScreenAd() {
    AdService& ads = engine().ads();
    banner = ads.CreateBanner(bannerUnitId, BannerSize::Standard, AdPosition::Bottom);
    ads.Load(banner, AdRequest{});
    // Shows whichever banner is current when the load reports, as long as this
    // manager (and so its scene) is still there.
    Ref<ADManager> self(this);
    ads.OnLoaded(banner, [self] {
        if (self && self->banner) self->engine().ads().Show(self->banner);
    });
}

void ADManager::closeBannerAd() {
    if (!banner) return;
    engine().ads().Hide(banner);
    engine().ads().Destroy(banner);
}

// Unlike the banner, the interstitial is only loaded here and waits for showFullScreenAd, so it
// can be requested ahead of the break it is meant for.
void ADManager::requestFullScreenAd() {
    interstitial = engine().ads().CreateInterstitial(interstitialUnitId);
    engine().ads().Load(interstitial, AdRequest{});
}

void ADManager::showFullScreenAd() {
    if (interstitial) engine().ads().Show(interstitial);
}

void ADManager::closeFullAd() {
    if (interstitial) engine().ads().Destroy(interstitial);
}

}  // namespace wb

using wb::ADManager;

WB_COMPONENT(ADManager) {
    type.Op("requestBannerScreenAd", &ADManager::requestBannerScreenAd)
        .Op("showBannerAd", &ADManager::showBannerAd)
        .Op("bannerOrnek", &ADManager::bannerOrnek)
        .Op("closeBannerAd", &ADManager::closeBannerAd)
        .Op("requestFullScreenAd", &ADManager::requestFullScreenAd)
        .Op("showFullScreenAd", &ADManager::showFullScreenAd)
        .Op("closeFullAd", &ADManager::closeFullAd);
}
