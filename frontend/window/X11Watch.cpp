#include "frontend/window/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace wb {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// GLX's BadDrawable, counted from the extension's first error code.
constexpr int kGlxBadDrawable = 2;

// Xlib's handlers are plain functions without a user pointer: the watch's state is the
// file's, and outlives the watch.
struct Watched {
    Display* display = nullptr;
    unsigned long window = 0;
    int glxFirstError = -1;
    bool windowLost = false;
    XErrorHandler previous = nullptr;
};
Watched watched;

bool AboutTheGoneWindow(const XErrorEvent& error) {
    if (error.display != watched.display || error.resourceid != watched.window) return false;
    const int code = error.error_code;
    return code == BadWindow || code == BadDrawable ||
           (watched.glxFirstError >= 0 && code == watched.glxFirstError + kGlxBadDrawable);
}

int OnError(Display* display, XErrorEvent* error) {
    if (AboutTheGoneWindow(*error)) {
        watched.windowLost = true;
        return 0;
    }
    // The window manager's frame around the window goes with it, and SDL may still ask
    // about the frame in between: a vanished window that is not the game's own ends nothing.
    if (error->display == watched.display && error->error_code == BadWindow) return 0;
    return watched.previous ? watched.previous(display, error) : 0;
}

int OnConnectionLost(Display*) {
    watched.windowLost = true;
    return 0;
}

// Called where Xlib would exit(); returning leaves the dead display unusable but quiet.
void OnConnectionLostExit(Display*, void*) {
    watched.windowLost = true;
}

}  // namespace

X11Watch::X11Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    const XErrorHandler previous = watched.previous;
    watched = Watched{};
    watched.display = info.info.x11.display;
    watched.window = info.info.x11.window;
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (XQueryExtension(watched.display, "GLX", &opcode, &firstEvent, &firstError)) {
        watched.glxFirstError = firstError;
    }
    const XErrorHandler current = XSetErrorHandler(OnError);
    // A second window in one run finds this watch's own handler in place.
    watched.previous = current == OnError ? previous : current;
    XSetIOErrorHandler(OnConnectionLost);
    XSetIOErrorExitHandler(watched.display, OnConnectionLostExit, nullptr);
}

// The handlers stay: SDL puts Xlib's own back when its video closes.
X11Watch::~X11Watch() = default;

bool X11Watch::windowLost() const {
    return watched.windowLost;
}

#else

X11Watch::X11Watch(SDL_Window*) {}
X11Watch::~X11Watch() = default;
bool X11Watch::windowLost() const {
    return false;
}

#endif

}  // namespace wb
