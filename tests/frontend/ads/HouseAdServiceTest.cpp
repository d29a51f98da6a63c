/*
 * Runs HouseAdService's banners and interstitials through their life cycles on a made-up clock, so
 * no case has to sleep. A case creates an ad, asks for its load and moves the fixture's time
 * forward, handing the new time to Update, where loads finish and cards run out. The handlers and
 * the service's queries are then checked around the moment of each change.
 */
#include <gtest/gtest.h>

#include "frontend/ads/HouseAdService.h"

namespace wb {
namespace {

constexpr double kLoad = HouseAdService::kLoadSeconds;
constexpr double kCard = HouseAdService::kInterstitialSeconds;

class HouseAds : public ::testing::Test {
  protected:
    // Each call makes a new ad and moves the clock on by a whole load time, so the card comes back
    // ready for Show and a case may call this more than once.
    AdHandle LoadedInterstitial() {
        const AdHandle card = ads.CreateInterstitial("unit");
        ads.Load(card, {});
        now += kLoad;
        ads.Update(now);
        return card;
    }
    void Wait(double seconds) {
        now += seconds;
        ads.Update(now);
    }

    HouseAdService ads;
    double now = 10.0;
};

TEST_F(HouseAds, ALoadCompletesAfterItsDelayAndReportsOnce) {
    // Gives the service the time 10.0 before the load is asked for, so the checks at kLoad - 0.01
    // and at kLoad are measured from a known start.
    ads.Update(now);
    const AdHandle banner = ads.CreateBanner("unit", BannerSize::Standard, AdPosition::Bottom);
    int loaded = 0;
    ads.Load(banner, {});
    // The handler may be set after Load because the load is reported from a later Update; the Show
    // below comes early too and must be kept until then.
    ads.OnLoaded(banner, [&] { ++loaded; });
    ads.Show(banner);
    Wait(kLoad - 0.01);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ads.bannerShowing()) << "shown before it loaded";
    Wait(0.01);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ads.bannerShowing());
    Wait(kLoad);
    EXPECT_EQ(loaded, 1);
}

TEST_F(HouseAds, ABannerShownFromItsLoadedHandlerShowsAtOnceAndGoesWhenHiddenOrDestroyed) {
    ads.Update(now);
    const AdHandle banner = ads.CreateBanner("unit", BannerSize::Standard, AdPosition::Bottom);
    ads.Load(banner, {});
    ads.OnLoaded(banner, [&] { ads.Show(banner); });  // what the game's ad manager does
    Wait(kLoad);
    EXPECT_TRUE(ads.bannerShowing());
    ads.Hide(banner);
    EXPECT_FALSE(ads.bannerShowing());
    ads.Show(banner);
    ads.Destroy(banner);
    EXPECT_FALSE(ads.bannerShowing());
    ads.Show(banner);
    EXPECT_FALSE(ads.bannerShowing()) << "a destroyed banner came back";
}

// The banner's strip is kept from the banner's load on, so the screen does not jump when it
// shows, and is given back when the banner is hidden or destroyed.
TEST_F(HouseAds, TheBannerKeepsItsStripFromItsLoadUntilItGoes) {
    ads.Update(now);
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), 0.0f);
    const AdHandle banner = ads.CreateBanner("unit", BannerSize::Standard, AdPosition::Bottom);
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), 0.0f) << "made but not asked to load";
    ads.Load(banner, {});
    ads.OnLoaded(banner, [&] { ads.Show(banner); });
    // No Update has run since Load, so it is the request itself that takes the strip, not the end
    // of the load.
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), kStandardBannerCanvasHeight) << "loading";
    Wait(kLoad);
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), kStandardBannerCanvasHeight) << "shown";
    ads.Hide(banner);
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), 0.0f) << "hidden";
    ads.Show(banner);
    ads.Destroy(banner);
    EXPECT_FLOAT_EQ(ads.bannerStripHeight(), 0.0f) << "destroyed";
}

TEST_F(HouseAds, AnAdDestroyedWhileLoadingNeverReportsLoaded) {
    const AdHandle banner = ads.CreateBanner("unit", BannerSize::Standard, AdPosition::Bottom);
    bool loaded = false;
    ads.Load(banner, {});
    ads.OnLoaded(banner, [&] { loaded = true; });
    // The load is pending and its handler set, so the flag stays false through the full load time
    // only if Destroy drops both.
    ads.Destroy(banner);
    Wait(kLoad);
    EXPECT_FALSE(loaded);
}

TEST_F(HouseAds, AnInterstitialShowsOnlyOnceLoaded) {
    const AdHandle card = ads.CreateInterstitial("unit");
    ads.Load(card, {});
    ads.Show(card);
    EXPECT_FALSE(ads.interstitialShowing());
    Wait(kLoad);
    ads.Show(card);
    EXPECT_TRUE(ads.interstitialShowing());
}

TEST_F(HouseAds, AnInterstitialClosesOnAClickWhichTheGameNeverSees) {
    const AdHandle card = LoadedInterstitial();
    EXPECT_FALSE(ads.CatchPointer()) << "nothing shows: the click is the game's";
    ads.Show(card);
    // Only the click that closes the card is caught; the next one belongs to the game again.
    EXPECT_TRUE(ads.CatchPointer());
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.CatchPointer());
    ads.Show(card);
    EXPECT_FALSE(ads.interstitialShowing()) << "a shown interstitial is used up until reloaded";
}

TEST_F(HouseAds, AnInterstitialClosesByItselfAfterItsTime) {
    ads.Show(LoadedInterstitial());
    // LoadedInterstitial has just updated the clock, so the card's time counts from here. The
    // three waits add up to kCard, the second stopping 0.01 s short of it.
    Wait(kCard / 2);
    EXPECT_NEAR(ads.interstitialProgress(), 0.5f, 1e-4f);
    Wait(kCard / 2 - 0.01);
    EXPECT_TRUE(ads.interstitialShowing());
    Wait(0.01);
    EXPECT_FALSE(ads.interstitialShowing());
}

TEST_F(HouseAds, HidingOrDestroyingAnInterstitialClosesIt) {
    const AdHandle first = LoadedInterstitial();
    ads.Show(first);
    ads.Hide(first);
    EXPECT_FALSE(ads.interstitialShowing());
    const AdHandle second = LoadedInterstitial();
    ads.Show(second);
    ads.Destroy(second);
    EXPECT_FALSE(ads.interstitialShowing());
}

}  // namespace
}  // namespace wb
