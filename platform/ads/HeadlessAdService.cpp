/*
 * Stands in for an advertising service by writing each request to a call log, and keeps load
 * handlers until CompleteLoad runs them. Handles count up from 1, so 0 stays free to mean none.
 */
#include "platform/ads/HeadlessAdService.h"

namespace wb {

AdHandle HeadlessAdService::CreateBanner(const std::string& unitId, BannerSize, AdPosition) {
    // Logs the handle about to be returned; next_ moves on only afterwards.
    calls_.push_back("CreateBanner " + unitId + " standard bottom -> " + std::to_string(next_));
    return next_++;
}

AdHandle HeadlessAdService::CreateInterstitial(const std::string& unitId) {
    calls_.push_back("CreateInterstitial " + unitId + " -> " + std::to_string(next_));
    return next_++;
}

void HeadlessAdService::Load(AdHandle ad, const AdRequest& request) {
    const bool plain = request.keywords.empty() && request.testDevices.empty();
    calls_.push_back("Load " + std::to_string(ad) + (plain ? "" : " (custom request)"));
}

void HeadlessAdService::OnLoaded(AdHandle ad, std::function<void()> handler) {
    calls_.push_back("OnLoaded " + std::to_string(ad));
    loadedHandlers_[ad].push_back(std::move(handler));
}

void HeadlessAdService::Show(AdHandle ad) {
    calls_.push_back("Show " + std::to_string(ad));
}

void HeadlessAdService::Hide(AdHandle ad) {
    calls_.push_back("Hide " + std::to_string(ad));
}

void HeadlessAdService::Destroy(AdHandle ad) {
    calls_.push_back("Destroy " + std::to_string(ad));
}

void HeadlessAdService::CompleteLoad(AdHandle ad) {
    // Iterates over a copy, so a handler may register another one for the same ad. Handlers stay
    // registered and run again on a second CompleteLoad.
    auto handlers = loadedHandlers_[ad];
    for (auto& handler : handlers) handler();
}

}  // namespace wb
