#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "frontend/window/Window.h"

namespace wb {
namespace {

TEST(WindowTest, FullscreenFillsTheDisplayAndLeavingItGivesTheWindowItsOwnSizeBack) {
    std::random_device seed;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("wakeblade-fullscreen-" + std::to_string(seed()) + std::to_string(seed()));
    WindowOptions options;
    options.settingsFile = folder / "window.json";
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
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
    window.reset();

    std::string warning;
    const WindowSettings remembered = WindowSettings::Load(options.settingsFile, warning);
    EXPECT_EQ(remembered, WindowSettings{}) << "the display's size is not the window's own";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wb
