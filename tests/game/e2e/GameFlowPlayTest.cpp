#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <thread>

#include "game/core/Global.h"
#include "game/player/PlayerHealth.h"
#include "platform/Engine.h"
#include "platform/ui/HeadlessInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

// The shipped flow from a new game: the intro, the menu, Play through the input layer, the
// loading screen and the first level, where Esc pauses.
class GameFlowPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::GetInstance().nowScene.clear();
        std::random_device seed;
        saves_ = std::filesystem::temp_directory_path() /
                 ("wakeblade-flow-" + std::to_string(seed()) + std::to_string(seed()));
        EngineConfig config;
        config.assetRoot = WAKEBLADE_ASSET_DIR;
        config.saveFolder = saves_;
        config.echoConsole = false;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().SetFallbackScene("Menu");
        ASSERT_TRUE(engine_->scenes().OpenNow("Intro"));
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(saves_);
    }
    // Steps until `scene` opens; the scenes passed on the way are recorded. Frames run
    // faster than the loading thread parses, so each gives it a moment.
    bool StepUntil(const std::string& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (engine_->scenes().currentName() == scene) return true;
            engine_->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (passed_.empty() || passed_.back() != engine_->scenes().currentName())
                passed_.push_back(engine_->scenes().currentName());
        }
        return engine_->scenes().currentName() == scene;
    }
    void Tap(const std::string& path) { ASSERT_TRUE(TapWidget(*engine_, path)) << path; }
    std::unique_ptr<Engine> engine_;
    std::filesystem::path saves_;
    std::vector<std::string> passed_;
};

TEST_F(GameFlowPlay, PlayFromTheMenuReachesTheFirstLevelThroughTheLoadingScreen) {
    ASSERT_TRUE(StepUntil("Menu", 320));
    // The cover panel lets taps through once it has gone.
    engine_->Tick();
    for (int i = 0; i < 150; ++i) engine_->Tick();
    Tap("UI Root/Anchor-Left/StartButton");
    ASSERT_TRUE(StepUntil("MapStart", 600));
    EXPECT_EQ(passed_, (std::vector<std::string>{"Intro", "Menu", "Loading", "MapStart"}));

    for (int i = 0; i < 150; ++i) engine_->Tick();
    HeadlessInput& input = engine_->system<UiSystem>().headless();
    input.ActionDown("Pause");
    engine_->Tick();
    input.ActionUp("Pause");
    engine_->Tick();
    EXPECT_EQ(engine_->time().timeScale(), 0.0f);
    EXPECT_TRUE(engine_->Find("UI Root/PauseMenu/PausePanel"));
    Tap("UI Root/PauseMenu/PausePanel/ContinueButton");
    EXPECT_EQ(engine_->time().timeScale(), 1.0f);
}

TEST_F(GameFlowPlay, DyingInTheFirstLevelOffersPlayAgainWhichStartsItOver) {
    ASSERT_TRUE(engine_->scenes().OpenNow("MapStart"));
    Global::GetInstance().nowScene = "MapStart";
    for (int i = 0; i < 150; ++i) engine_->Tick();
    engine_->FindWithTag("PlayerNinja")->GetComponent<PlayerHealth>()->TakeBlood(-1000);
    engine_->Tick();
    ASSERT_TRUE(engine_->Find("UI Root/DefeatPanel"));
    Tap("UI Root/DefeatPanel/GameAgain");
    ASSERT_TRUE(StepUntil("MapStart", 60));
    engine_->Tick();
    EXPECT_GT(engine_->FindWithTag("PlayerNinja")->GetComponent<PlayerHealth>()->realHealth, 0);
    EXPECT_EQ(engine_->Find("UI Root/DefeatPanel"), nullptr);
}

}  // namespace
}  // namespace wb::test
