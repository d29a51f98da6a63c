/*
 * Opens a real window, switches it to fullscreen and back, and checks its size and place against
 * what SDL reports for the display. The fixture gives each test its own save folder, from which
 * the window gets its settings store. The first test compares pixel sizes and the settings
 * remembered afterwards. The second needs a real X screen and lets time pass between switches,
 * because a window manager answers in its own time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folders; the destructor deletes the folder with its contents.
        folder_ = std::filesystem::temp_directory_path() /
                  ("wakeblade-fullscreen-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    ~WindowTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(WindowTest, FullscreenFillsTheDisplayAndLeavingItGivesTheWindowItsOwnSizeBack) {
    std::vector<std::string> warnings;
    const WarningSink collect = [&](const std::string& warning) { warnings.push_back(warning); };
    SavedGameStores stores(folder_, collect);
    WindowOptions options;
    // The window gets a pointer to the store. The stores are declared before the window and so
    // outlive it, which matters if a check below ends the test early.
    options.settingsStore = &stores.window();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    // A machine without a usable display skips this test instead of failing it.
    if (!window) GTEST_SKIP() << error;
    // The default size, or smaller on a small screen.
    const int openedWidth = window->pixelWidth();
    const int openedHeight = window->pixelHeight();

    SDL_Rect display;
    // Asked only after the window is open, since SDL answers this only once its video part is
    // running.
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
    // Closed before the settings are read, so that anything the window writes while closing is
    // covered too.
    window.reset();

    const WindowSettings remembered = WindowSettings::Load(stores.window(), collect);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(remembered, WindowSettings{}) << "the display's size is not the window's own";
}

// Pumps the window's events for a while of real time, so a window manager has framed and
// placed it and the window has answered.
void Settle(Window& window, int milliseconds) {
    // The time asked for is a minimum: 1500 gives 75 rounds, each waiting at least 20 ms on top of
    // its own work. Zero does nothing.
    for (int waited = 0; waited < milliseconds; waited += 20) {
        window.PollEvents();
        window.Present();
        SDL_Delay(20);
    }
}

// On a real X screen with a window manager (tests/frontend/window_fullscreen.sh runs it on
// screens of the window-placement test's sizes): after fullscreen and back, the window with
// its frame lies wholly on the usable screen, at the size it opened with.
TEST_F(WindowTest, LeavingFullscreenGivesBackAWindowThatFitsTheScreenWithItsFrame) {
    if (!std::getenv("WAKEBLADE_REAL_SCREEN")) GTEST_SKIP() << "needs a real X screen";
    std::vector<std::string> warnings;
    const WarningSink collect = [&](const std::string& warning) { warnings.push_back(warning); };
    SavedGameStores stores(folder_, collect);
    WindowOptions options;
    options.settingsStore = &stores.window();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    Settle(*window, 1500);
    // The Window class is bypassed here to ask SDL about position and frame; this works because
    // opening the window left its GL context current on this thread.
    SDL_Window* sdl = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdl, nullptr);
    int openedWidth = 0, openedHeight = 0;
    SDL_GetWindowSize(sdl, &openedWidth, &openedHeight);
    // The second round catches a shift that builds up, such as the window moving by its frame's
    // height at each return.
    for (int round = 0; round < 2; ++round) {
        window->ToggleFullscreen();
        Settle(*window, 800);
        window->ToggleFullscreen();
        Settle(*window, 1500);
        SDL_Rect usable;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        int x = 0, y = 0, width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        SDL_GetWindowSize(sdl, &width, &height);
        // SDL's position and size leave the frame out, so the frame is taken off at the left and
        // top and added at the right and bottom. With x at 10 and a left border of 4, the outer
        // edge is at 6.
        SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right);
        const std::string where = "round " + std::to_string(round + 1) + ": " +
                                  std::to_string(width) + "x" + std::to_string(height) + " at " +
                                  std::to_string(x) + "," + std::to_string(y) + " on " +
                                  std::to_string(usable.w) + "x" + std::to_string(usable.h);
        EXPECT_FALSE(window->fullscreen()) << where;
        EXPECT_GE(x - left, usable.x) << where;
        EXPECT_GE(y - top, usable.y) << where;
        EXPECT_LE(x + width + right, usable.x + usable.w) << where;
        EXPECT_LE(y + height + bottom, usable.y + usable.h) << where;
        EXPECT_EQ(width, openedWidth) << where;
        EXPECT_EQ(height, openedHeight) << where;
    }
}

}  // namespace
}  // namespace wb
