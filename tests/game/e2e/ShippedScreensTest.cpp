#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiToolkit.h"

namespace wb::test {
namespace {

struct Area {
    std::string name;
    CanvasRect rect;
};

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The touch areas of one page of the menu, leaving out the full-page catchers (a dialog's
// frame, the backdrop's shade) that sit under its buttons on purpose.
std::vector<Area> ButtonsOf(const GameObject& page) {
    std::vector<Area> areas;
    for (const TouchArea* area : page.GetComponentsInChildren<TouchArea>()) {
        const GameObject& object = area->gameObject();
        if (object.name() != "Frame") areas.push_back({object.name(), UiLayout::RectOf(object)});
    }
    return areas;
}

// A shipped screen, opened on an empty save folder and run for one frame.
class ShippedScreen : public ::testing::Test {
  protected:
    void Open(const char* scene) {
        std::random_device seed;
        saves_ = std::filesystem::temp_directory_path() /
                 ("wakeblade-shipped-screen-" + std::to_string(seed()));
        EngineConfig config;
        config.assetRoot = WAKEBLADE_ASSET_DIR;
        config.saveFolder = saves_;
        config.echoConsole = false;
        engine_ = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine_->scenes().OpenNow(scene));
        engine_->Tick();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(saves_);
    }
    Engine& engine() { return *engine_; }
    void Step(int ticks) {
        for (int i = 0; i < ticks; ++i) engine_->Tick();
    }

  private:
    std::unique_ptr<Engine> engine_;
    std::filesystem::path saves_;
};

class ShippedMenu : public ShippedScreen {
  protected:
    void SetUp() override { Open("Menu"); }
};

// At the 1280x720 canvas (a 640x360 window shows the same canvas halved): on the front page
// and on every dialog, no button covers another, and none reaches into the banner ad's strip
// along the bottom.
TEST_F(ShippedMenu, NoButtonOverlapsAnotherOrTheBannerStrip) {
    GameObject* root = engine().Find("UI Root");
    ASSERT_NE(root, nullptr);
    const float bannerTop = UiLayout::kCanvasHeight - kStandardBannerCanvasHeight;
    std::vector<Area> front;
    int pages = 0;
    for (const Transform* child : root->transform().children()) {
        const GameObject& page = child->gameObject();
        if (page.name() == "Backdrop" || page.name() == "CoverPanel") continue;
        std::vector<Area> buttons = ButtonsOf(page);
        if (buttons.empty()) continue;
        // The front page's anchors are shown together; each dialog is shown alone.
        if (page.name().find("Anchor-") == 0) {
            front.insert(front.end(), buttons.begin(), buttons.end());
            continue;
        }
        ++pages;
        for (const TouchArea* area : page.GetComponentsInChildren<TouchArea>()) {
            if (area->gameObject().name() != "Frame") continue;
            EXPECT_LE(UiLayout::RectOf(area->gameObject()).bottom(), bannerTop)
                << page.name() << "'s frame";
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_LE(buttons[i].rect.bottom(), bannerTop) << page.name() << "/" << buttons[i].name;
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect))
                    << page.name() << ": " << buttons[i].name << " and " << buttons[j].name;
            }
        }
    }
    EXPECT_EQ(pages, 7) << "options, controls, display, reset, help, quit and the end-of-game "
                           "prompt";
    ASSERT_GE(front.size(), 8u);
    for (std::size_t i = 0; i < front.size(); ++i) {
        const CanvasRect& r = front[i].rect;
        EXPECT_LE(r.bottom(), bannerTop) << front[i].name;
        EXPECT_GE(r.x, 0.0f) << front[i].name;
        EXPECT_GE(r.y, 0.0f) << front[i].name;
        EXPECT_LE(r.right(), UiLayout::kCanvasWidth) << front[i].name;
        for (std::size_t j = i + 1; j < front.size(); ++j) {
            EXPECT_FALSE(Overlap(r, front[j].rect)) << front[i].name << " and " << front[j].name;
        }
    }
}

// The options' sliders reach the music of the menu's turning camera and the interface sounds.
TEST_F(ShippedMenu, TheOptionsSlidersSetTheMenuMusicAndTheInterfaceSounds) {
    GameObject* camera = engine().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    AudioSource* music = camera->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip.name, "MusicMenu");
    for (Transform* page : engine().Find("UI Root")->transform().children()) {
        if (page->gameObject().name() == "OptionsPanel") {
            UiToolkit::SetActive(page->gameObject(), true);
        }
    }
    engine().Tick();
    const std::string sliders = "UI Root/OptionsPanel/VolumeSliders/";
    engine().Find(sliders + "MusicSlider")->GetComponent<Slider>()->SetValue(0.25f);
    engine().Find(sliders + "SoundSlider")->GetComponent<Slider>()->SetValue(0.5f);
    engine().Tick();
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    EXPECT_FLOAT_EQ(engine().system<UiToolkit>().soundVolume(), 0.5f);
}

// The credits roll in from below the screen and bring their last line, the thanks, into
// the middle of the screen, clear of the title band and the bottom strip, before the scene
// gives way to the menu after 40 s.
TEST_F(ShippedScreen, TheCreditsRollUpAndShowTheirLastLineBeforeTheMenuComesBack) {
    Open("Credits");
    const GameObject& thanks = *engine().Find("UI Root/Anchor-Roll/Roll/Thanks");
    const GameObject& first = *engine().Find("UI Root/Anchor-Roll/Roll/Title");
    EXPECT_GE(UiLayout::RectOf(first).y, UiLayout::kCanvasHeight - 30.0f)
        << "starts below the screen";
    Step(38 * 60);
    ASSERT_EQ(engine().scenes().currentName(), "Credits");
    const CanvasRect shown = UiLayout::RectOf(thanks);
    EXPECT_GT(shown.y, 160.0f);
    EXPECT_LT(shown.bottom(), UiLayout::kCanvasHeight - 100.0f);
    Step(3 * 60);
    EXPECT_EQ(engine().scenes().currentName(), "Menu");
}

}  // namespace
}  // namespace wb::test
