#include "frontend/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "frontend/render/Gl.h"
#include "frontend/window/WindowPlacement.h"
#include "frontend/window/X11Watch.h"

namespace wb {
namespace {

constexpr const char* kRunHeadless =
    " Run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display.";

bool DriverAskedFor(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && std::strcmp(asked, driver) == 0;
}

bool StartVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            std::string("no display to open a window on (") + SDL_GetError() + ")." + kRunHeadless;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // SDL falls back to these when it finds no display; neither is a window anyone sees.
    if ((name == "offscreen" && !DriverAskedFor("offscreen")) || name == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to open a window on (SDL found only its \"" + name + "\" driver)." +
                kRunHeadless;
        return false;
    }
    return true;
}

// The usable part of the screen the window opens on (the desktop without its panels). None
// under the offscreen driver, whose screen is made up and seen by nobody: there the window
// keeps exactly the size asked for.
std::optional<ScreenRect> UsableScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") == 0) return std::nullopt;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        return std::nullopt;
    }
    return ScreenRect{bounds.x, bounds.y, bounds.w, bounds.h};
}

void AskForContext() {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No multisampling: the renderer smooths the picture's edges itself (see EdgeSmoothing).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

struct Opened {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Opened TryOpen(const std::string& title, const ScreenRect& place, bool fullscreen) {
    AskForContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Opened opened;
    opened.window =
        SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!opened.window) return opened;
    opened.context = SDL_GL_CreateContext(opened.window);
    if (!opened.context) {
        SDL_DestroyWindow(opened.window);
        opened.window = nullptr;
    }
    return opened;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::vector<std::string> warnings;
    const WindowSettings settings =
        options.settingsStore
            ? WindowSettings::Load(*options.settingsStore,
                                   [&warnings](const std::string& w) { warnings.push_back(w); })
            : WindowSettings{};
    if (!StartVideo(error)) return nullptr;

    const int width = options.width.value_or(settings.width);
    const int height = options.height.value_or(settings.height);
    const std::optional<ScreenRect> usable = UsableScreen();
    const ScreenRect place =
        usable ? PlaceWindow(width, height, *usable, WindowFrame{})
               : ScreenRect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    Opened opened = TryOpen(options.title, place, settings.fullscreen);
    if (!opened.window) {
#ifdef __EMSCRIPTEN__
        error = std::string("cannot draw with WebGL 2 in this browser (") + SDL_GetError() + ").";
#else
        error = std::string("cannot open a window with OpenGL 3.3 (") + SDL_GetError() + ")." +
                kRunHeadless;
#endif
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3." +
                kRunHeadless;
        SDL_GL_DeleteContext(opened.context);
        SDL_DestroyWindow(opened.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#endif
    std::unique_ptr<Window> window(new Window(opened.window, opened.context, options, settings));
    window->warnings_ = std::move(warnings);
    return window;
}

Window::Window(SDL_Window* window, void* context, WindowOptions options, WindowSettings settings)
    : window_(window),
      context_(context),
      options_(std::move(options)),
      settings_(settings),
      saved_(settings),
      x11_(std::make_unique<X11Watch>(window)) {
#ifndef __EMSCRIPTEN__  // a page's frames come with the display's, one per animation frame
    // llvmpipe and some drivers cannot sync to the display; the loop paces itself anyway.
    SDL_GL_SetSwapInterval(0);
#endif
}

Window::~Window() {
    RememberSettings();
    // A window destroyed from outside cannot be torn down: SDL would wait forever for it to
    // unmap, or (the X server gone) on a dead connection. The process is ending anyway.
    if (x11_->windowLost()) return;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // Only video: the audio device (and whatever else opened SDL) closes on its own.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The store commits it with the engine's next frame, or when the engine ends.
void Window::RememberSettings() {
    if (!options_.settingsStore || settings_ == saved_) return;
    settings_.Save(*options_.settingsStore);
    saved_ = settings_;
}

WindowEvents Window::PollEvents(const std::function<void(const SDL_Event&)>& listener) {
    WindowEvents events;
    // One pump, then only what it queued: SDL_PollEvent would pump again for every event,
    // and the display must not be touched once the window is lost.
    x11_->PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (listener) listener(event);
        switch (event.type) {
            case SDL_QUIT:
                events.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // Only the windowed size is worth remembering; fullscreen takes the desktop's.
                // Nor the sizes a switch back from fullscreen passes through before the
                // window is placed again with its frame.
                if (event.window.event == SDL_WINDOWEVENT_RESIZED && !settings_.fullscreen &&
                    !options_.width && leavingFullscreen_ == 0) {
                    settings_.width = event.window.data1;
                    settings_.height = event.window.data2;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE) events.escapePressed = true;
                if (event.key.keysym.sym == SDLK_F3) events.overlayToggled = true;
                if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                break;
            default:
                break;
        }
    }
    // Destroyed from outside: the end of the game, as a close is.
    if (x11_->windowLost()) {
        events.closeRequested = true;
        return events;
    }
    if (leavingFullscreen_ > 0) --leavingFullscreen_;
    if (!frameSeen_) FitFrame();
    return events;
}

int Window::windowedWidth() const {
    return options_.width.value_or(settings_.width);
}

int Window::windowedHeight() const {
    return options_.height.value_or(settings_.height);
}

// The window opened as if it had no frame: the window manager's title bar and borders are
// known only once it has drawn them, and then the window is placed again to fit with them.
void Window::FitFrame() {
    if (settings_.fullscreen) return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
            0 ||
        (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0)) {
        return;
    }
    frameSeen_ = true;
    frame_ = frame;
    PlaceWindowed(frame);
    leavingFullscreen_ = 0;
}

void Window::PlaceWindowed(const WindowFrame& frame) {
    const std::optional<ScreenRect> usable = UsableScreen();
    if (!usable) {
        SDL_SetWindowSize(window_, windowedWidth(), windowedHeight());
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    const ScreenRect place = PlaceWindow(windowedWidth(), windowedHeight(), *usable, frame);
    SDL_SetWindowSize(window_, place.width, place.height);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

void Window::ToggleFullscreen() {
    if (x11_->windowLost()) return;
    const bool wanted = !settings_.fullscreen;
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        warnings_.push_back(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    settings_.fullscreen = wanted;
    // Back from fullscreen the window would keep the whole screen's size; it takes its own,
    // fitted with the frame it had (the window manager has not drawn it again yet), and is
    // fitted again once the frame is back.
    if (!wanted) {
        WindowFrame frame;
        SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
        const bool none =
            frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0;
        PlaceWindowed(none ? frame_ : frame);
        frameSeen_ = false;
        leavingFullscreen_ = kLeavingPolls;
    }
    RememberSettings();
}

void Window::SetWindowedSize(int width, int height) {
    if (x11_->windowLost() || width <= 0 || height <= 0) return;
    if (options_.width) {  // a size for this run only stays for this run only
        options_.width = width;
        options_.height = height;
    }
    settings_.width = width;
    settings_.height = height;
    if (!settings_.fullscreen) {
        WindowFrame frame;
        SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
        PlaceWindowed(frame);
    }
    RememberSettings();
}

void Window::SetVsync(bool on) {
    if (x11_->windowLost()) return;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        warnings_.push_back(std::string("cannot switch vsync: ") + SDL_GetError());
    }
}

std::optional<std::pair<int, int>> Window::usableScreenSize() const {
    const std::optional<ScreenRect> usable = UsableScreen();
    if (!usable) return std::nullopt;
    return std::pair(usable->width, usable->height);
}

void Window::Present() {
    if (x11_->windowLost()) return;
    SDL_GL_SwapWindow(window_);
}

void Window::WaitForDrawing() {
    glFinish();
}

int Window::pixelWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int Window::pixelHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

int Window::pointWidth() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return width;
}

int Window::pointHeight() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return height;
}

std::string Window::rendererName() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "an unknown OpenGL driver";
}

void Window::AllowScreenSaver(bool allowed) {
    if (screenSaverAllowed_ == allowed || x11_->windowLost()) return;
    screenSaverAllowed_ = allowed;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

}  // namespace wb
