#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/window/WindowPlacement.h"
#include "frontend/window/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace wb {

class X11Watch;

// What the player did to the window since the last poll.
struct WindowEvents {
    bool closeRequested = false;
    bool escapePressed = false;
    bool overlayToggled = false;  // F3
};

struct WindowOptions {
    std::string title = "Wakeblade";
    // Where fullscreen and the window size are remembered (the save folder's window
    // store, which must outlive the window); null remembers nothing.
    PreferenceStore* settingsStore = nullptr;
    // A size for this run only (tests, benchmarks), instead of the remembered one.
    std::optional<int> width;
    std::optional<int> height;
};

// The game's window with its OpenGL 3.3 core context (not multisampled: the renderer
// smooths edges), current on this thread for the window's whole life. It opens centred on the
// usable part of the screen, shrunk to fit there when the screen is smaller than the size
// asked for. F11 switches fullscreen (on the desktop's resolution) and the choice is
// remembered. A window destroyed from outside ends as a close does.
class Window {
  public:
    // Nothing, and `error` saying why and what to do instead, when there is no display
    // or no OpenGL 3.3. SDL's offscreen driver is used only when asked for by name
    // (SDL_VIDEODRIVER=offscreen), so a machine without a display is told to run headless
    // instead of playing on in an invisible window.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event also goes to `listener`, when given (the game's input).
    WindowEvents PollEvents(const std::function<void(const SDL_Event&)>& listener = {});
    void Present();
    // Blocks until everything asked of the GPU so far is drawn (benchmarks time whole frames).
    void WaitForDrawing();

    void ToggleFullscreen();
    bool fullscreen() const { return settings_.fullscreen; }
    // The size of what is drawn, in pixels (larger than the window on a high-density screen).
    int pixelWidth() const;
    int pixelHeight() const;
    // The size in the desktop's points, what mouse positions are measured in.
    int pointWidth() const;
    int pointHeight() const;
    std::string rendererName() const;
    void AllowScreenSaver(bool allowed);

    // Problems met on the way that did not stop the window (a broken settings file).
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings_, {}); }

  private:
    Window(SDL_Window* window, void* context, WindowOptions options, WindowSettings settings);
    void RememberSettings();
    int windowedWidth() const;
    int windowedHeight() const;
    void FitFrame();
    void PlaceWindowed(const WindowFrame& frame);

    SDL_Window* window_;
    void* context_;
    WindowOptions options_;
    WindowSettings settings_;
    WindowSettings saved_;  // as the store holds them
    std::optional<bool> screenSaverAllowed_;
    std::vector<std::string> warnings_;
    std::unique_ptr<X11Watch> x11_;
    bool frameSeen_ = false;
    // The window manager's frame as last seen: just back from fullscreen it reports none
    // until it has drawn it again, and the window must fit with it all the same.
    WindowFrame frame_;
    // Polls left in which a switch back from fullscreen may still resize the window (until
    // the frame is back, or a moment without a window manager).
    static constexpr int kLeavingPolls = 120;
    int leavingFullscreen_ = 0;
};

}  // namespace wb
