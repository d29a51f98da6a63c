/*
 * Checks the calls that the advertising component sends to a recording ad service, and the frame
 * rate and sleep settings of two device components. The service numbers its ads as they are
 * created and reports a load when a test calls CompleteLoad, so the order of requests and reports
 * is in the test's hands.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/services/ADManager.h"
#include "game/services/AndroidSystemControl.h"
#include "game/services/SetFrame.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;

class Advertising : public ::testing::Test {
  protected:
    ADManager& Start() {
        game.WriteScene("Menu",
                        R"({"objects": [{"name": "Ads", "components": {"ADManager": {}}}]})");
        game.Start("Menu");
        return game.Get<ADManager>("Ads");
    }
    TestGame game;
};

// The scene gives the component no fields, so these values must come from outside the scene.
TEST_F(Advertising, IdentifiersComeFromTheConfiguration) {
    ADManager& ads = Start();
    EXPECT_EQ(ads.appId, "ca-app-pub-0000000000000000~1000000001");
    EXPECT_EQ(ads.bannerUnitId, "ca-app-pub-0000000000000000/2000000001");
    EXPECT_EQ(ads.interstitialUnitId, "ca-app-pub-0000000000000000/2000000002");
}

TEST_F(Advertising, TwoBannerRequestsShowTheSecondWhicheverLoadReportsFirst) {
    ADManager& ads = Start();
    ads.requestBannerScreenAd();
    ads.showBannerAd();
    game.ads().CompleteLoad(1);
    // OnLoaded records the registration of the load handler, not a finished load: the first one
    // stands before the second banner is created, while CompleteLoad comes after both requests.
    // The report for banner 1 therefore leads to Show 2, as the handler shows the current banner.
    EXPECT_THAT(
        game.ads().calls(),
        ElementsAre("CreateBanner ca-app-pub-0000000000000000/2000000001 standard bottom -> 1",
                    "Load 1", "OnLoaded 1",
                    "CreateBanner ca-app-pub-0000000000000000/2000000001 standard bottom -> 2",
                    "Load 2", "OnLoaded 2", "Show 2"));
    EXPECT_EQ(ads.banner, 2u);
}

TEST_F(Advertising, ClosingKeepsTheHandlesAndAShowAfterCloseGoesToTheServiceAgain) {
    ADManager& ads = Start();
    ads.requestFullScreenAd();
    ads.closeFullAd();
    ads.showFullScreenAd();
    ads.bannerOrnek();
    ads.closeBannerAd();
    // Show 1 after Destroy 1 proves that the old handle is sent again. The banner is hidden before
    // it is destroyed.
    EXPECT_THAT(
        game.ads().calls(),
        ElementsAre("CreateInterstitial ca-app-pub-0000000000000000/2000000002 -> 1", "Load 1",
                    "Destroy 1", "Show 1",
                    "CreateBanner ca-app-pub-0000000000000000/2000000001 standard bottom -> 2",
                    "Load 2", "OnLoaded 2", "Hide 2", "Destroy 2"));
}

TEST_F(Advertising, ShowingOrClosingWithNoHandleDoesNothing) {
    ADManager& ads = Start();
    ads.showFullScreenAd();
    ads.closeFullAd();
    ads.closeBannerAd();
    EXPECT_TRUE(game.ads().calls().empty());
}

TEST_F(Advertising, ALoadReportAfterTheSceneIsGoneTouchesNothing) {
    ADManager& ads = Start();
    ads.requestBannerScreenAd();
    game.WriteScene("Empty", R"({"objects": []})");
    game.engine().Destroy(ads.gameObject());
    game.Step();
    game.ads().CompleteLoad(1);
    // The last entry is still the handler's registration: the report for the destroyed component
    // added no Show.
    EXPECT_EQ(game.ads().calls().back(), "OnLoaded 1");
}

TEST(DeviceSettings, BothComponentsAskForSixtyFramesOnlyOneKeepsTheScreenOn) {
    TestGame game;
    game.WriteScene("A", R"({"objects": [{"name": "S", "components": {"SetFrame": {}}}]})");
    game.WriteScene("B",
                    R"({"objects": [{"name": "S", "components": {"AndroidSystemControl": {}}}]})");
    game.Start("A");
    game.Step();
    EXPECT_EQ(game.engine().device().targetFrameRate, 60);
    EXPECT_EQ(game.engine().device().sleepTimeout, DeviceSettings::kSystemSleep);
    game.engine().scenes().Open("B");
    game.Step(2);
    EXPECT_EQ(game.engine().device().sleepTimeout, DeviceSettings::kNeverSleep);
}

}  // namespace
}  // namespace wb::test
