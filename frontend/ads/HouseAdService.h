#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace wb {

// The window build's advertising: the game's own house ads, no network. A load completes
// kLoadSeconds of real time after it is asked for (its loaded handlers then run, from
// Update). A banner shows while it is loaded and shown, and until it is hidden or
// destroyed. An interstitial shows only once loaded; it stays up until a pointer goes down
// (CatchPointer) or kInterstitialSeconds of real time pass, and then needs loading again,
// as a real one does. Asking to show one before its load finishes does nothing. Drawing is
// HouseAdPainter's; this class only keeps the state, so it runs without a window.
class HouseAdService final : public AdService {
  public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kInterstitialSeconds = 3.0;

    AdHandle CreateBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
    AdHandle CreateInterstitial(const std::string& unitId) override;
    void Load(AdHandle ad, const AdRequest& request) override;
    void OnLoaded(AdHandle ad, std::function<void()> handler) override;
    void Show(AdHandle ad) override;
    void Hide(AdHandle ad) override;
    void Destroy(AdHandle ad) override;
    void Update(double realTime) override;

    // A pointer went down. While an interstitial shows, it takes the press and closes:
    // true, and the game must not see that pointer.
    bool CatchPointer();

    bool bannerShowing() const;
    // How tall a strip, in canvas units, the banner keeps to itself along the window's bottom:
    // the banner's height from the moment one is asked to load until it is hidden or
    // destroyed, so the UI does not jump when the banner appears; 0 without one.
    float bannerStripHeight() const;
    bool interstitialShowing() const { return interstitial_ != 0; }
    // How far the shown interstitial is through its time on screen, 0..1.
    float interstitialProgress() const;

  private:
    enum class Kind { Banner, Interstitial };
    struct Ad {
        Kind kind = Kind::Banner;
        std::string unitId;
        bool loading = false;
        double loadDueAt = 0.0;
        bool loaded = false;
        bool shown = false;  // banners
        std::vector<std::function<void()>> loadedHandlers;
    };

    AdHandle Create(Kind kind, const std::string& unitId);
    Ad* Find(AdHandle ad);
    void FinishDueLoads();
    void CloseInterstitial();

    std::map<AdHandle, Ad> ads_;
    AdHandle next_ = 1;
    double now_ = 0.0;
    AdHandle interstitial_ = 0;  // the one on screen
    double interstitialShownAt_ = 0.0;
};

}  // namespace wb
