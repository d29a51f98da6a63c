/*
 * Opens a real SDL window, switches it to fullscreen and back, and checks its size in pixels at
 * each step and then the settings left in the store. The fixture gives the test a save folder of
 * its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "frontend/window/Window.h"
#include "platform/save/SavedGameStores.h"

namespace wb {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("wakeblade-fullscreen-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    // Runs after the test body, so the stores, a local there, are gone before their folder is
    // deleted.
    ~WindowTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(WindowTest, FullscreenFillsTheDisplayAndLeavingItGivesTheWindowItsOwnSizeBack) {
    std::vector<std::string> warnings;
    const WarningSink collect = [&](const std::string& warning) { warnings.push_back(warning); };
    SavedGameStores stores(folder_, collect);
    WindowOptions options;
    // The window gets a pointer, so the stores are declared before it and outlive it.
    options.settingsStore = &stores.window();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    // A machine that cannot open a window skips the test.
    if (!window) GTEST_SKIP() << error;
    // The default size, or smaller on a small screen.
    const int openedWidth = window->pixelWidth();
    const int openedHeight = window->pixelHeight();

    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    window->ToggleFullscreen();
    window->PollEvents();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->pixelWidth(), display.w);
    EXPECT_EQ(window->pixelHeight(), display.h);

    window->ToggleFullscreen();
    window->PollEvents();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->pixelWidth(), openedWidth);
    EXPECT_EQ(window->pixelHeight(), openedHeight);
    // Closed before the load below, so that the settings are read once the window can no longer
    // change them.
    window.reset();

    const WindowSettings remembered = WindowSettings::Load(stores.window(), collect);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(remembered, WindowSettings{}) << "the display's size is not the window's own";
}

}  // namespace
}  // namespace wb
