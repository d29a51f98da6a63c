/*
 * Plays the part of an ad network in memory: ads are records looked up by handle, and loading is
 * only a wait on a clock. Update supplies that clock and must be called regularly, since loads
 * finish and interstitials time out nowhere else. At most one interstitial shows at a time, and a
 * handle of 0 means none.
 */
#include "frontend/ads/HouseAdService.h"

#include <algorithm>

namespace wb {

AdHandle HouseAdService::Create(Kind kind, const std::string& unitId) {
    const AdHandle handle = next_++;
    Ad ad;
    ad.kind = kind;
    ad.unitId = unitId;
    ads_.emplace(handle, std::move(ad));
    return handle;
}

// Size and position are ignored.
AdHandle HouseAdService::CreateBanner(const std::string& unitId, BannerSize, AdPosition) {
    return Create(Kind::Banner, unitId);
}

AdHandle HouseAdService::CreateInterstitial(const std::string& unitId) {
    return Create(Kind::Interstitial, unitId);
}

HouseAdService::Ad* HouseAdService::Find(AdHandle ad) {
    const auto found = ads_.find(ad);
    return found == ads_.end() ? nullptr : &found->second;
}

void HouseAdService::Load(AdHandle ad, const AdRequest&) {
    Ad* found = Find(ad);
    if (!found) return;
    // Loading again restarts the wait but leaves an already loaded ad usable meanwhile.
    found->loading = true;
    found->loadDueAt = now_ + kLoadSeconds;
}

void HouseAdService::OnLoaded(AdHandle ad, std::function<void()> handler) {
    // Handlers add up and run after each finished load; one added after a load waits for the next.
    if (Ad* found = Find(ad); found && handler) found->loadedHandlers.push_back(std::move(handler));
}

void HouseAdService::Show(AdHandle ad) {
    Ad* found = Find(ad);
    if (!found) return;
    if (found->kind == Kind::Banner) {
        // Remembered even before the load is done, so the banner appears as soon as it is loaded.
        found->shown = true;
        return;
    }
    // An interstitial asked for too early is dropped, not queued, and asking again for the one
    // showing does not restart its time.
    if (!found->loaded || interstitial_ == ad) return;
    interstitial_ = ad;
    interstitialShownAt_ = now_;
}

void HouseAdService::Hide(AdHandle ad) {
    Ad* found = Find(ad);
    if (!found) return;
    found->shown = false;
    if (interstitial_ == ad) CloseInterstitial();
}

void HouseAdService::Destroy(AdHandle ad) {
    // Cleared so that no erased ad goes on catching clicks.
    if (interstitial_ == ad) interstitial_ = 0;
    ads_.erase(ad);
}

void HouseAdService::Update(double realTime) {
    // Set first, because handlers run below may call Load or Show, which stamp their times from
    // it.
    now_ = realTime;
    FinishDueLoads();
    if (interstitial_ && now_ - interstitialShownAt_ >= kInterstitialSeconds) CloseInterstitial();
}

void HouseAdService::FinishDueLoads() {
    // Handles are collected before any handler runs, since a handler that changes the map could
    // break the loop over it.
    std::vector<AdHandle> due;
    for (auto& [handle, ad] : ads_) {
        if (ad.loading && now_ >= ad.loadDueAt) due.push_back(handle);
    }
    for (AdHandle handle : due) {
        Ad* ad = Find(handle);
        if (!ad) continue;  // an earlier handler destroyed it
        // Both flags change before the handlers run, so a handler can show the ad at once or start
        // a new load.
        ad->loading = false;
        ad->loaded = true;
        // Handlers may create, show or destroy ads, this one included.
        const std::vector<std::function<void()>> handlers = ad->loadedHandlers;
        // After the first call the ad may be gone, so only the copied list is used.
        for (const auto& handler : handlers) handler();
    }
}

void HouseAdService::CloseInterstitial() {
    // Like a real interstitial, one showing uses it up.
    if (Ad* shown = Find(interstitial_)) shown->loaded = false;
    interstitial_ = 0;
}

// True tells the caller that the click was spent on closing the interstitial.
bool HouseAdService::CatchPointer() {
    if (!interstitial_) return false;
    CloseInterstitial();
    return true;
}

bool HouseAdService::bannerShowing() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const auto& entry) {
        const Ad& ad = entry.second;
        return ad.kind == Kind::Banner && ad.loaded && ad.shown;
    });
}

float HouseAdService::bannerStripHeight() const {
    const bool placed = std::any_of(ads_.begin(), ads_.end(), [](const auto& entry) {
        const Ad& ad = entry.second;
        // A loading banner already counts, so the strip is reserved before the banner appears.
        return ad.kind == Kind::Banner && (ad.loading || (ad.loaded && ad.shown));
    });
    return placed ? kStandardBannerCanvasHeight : 0.0f;
}

float HouseAdService::interstitialProgress() const {
    if (!interstitial_) return 0.0f;
    const double progress = (now_ - interstitialShownAt_) / kInterstitialSeconds;
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

}  // namespace wb
