#include "frontend/window/X11Watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <csetjmp>
#include <csignal>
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
    // Set while SDL pumps: where a cut connection goes back to.
    bool pumping = false;
    std::jmp_buf pumpExit;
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

// Called where Xlib would exit(). Outside SDL's pump returning is safe: what asked (GL's
// drawing, mostly) gets nothing and the loop ends before SDL is asked again. Inside it,
// SDL would take the nothing for an answer. The frames skipped are SDL's and Xlib's C code,
// which holds no lock of its own here (Xlib lets go of the display before calling this, as
// a handler that exits needs), and nothing in them is ever used again.
void OnConnectionLostExit(Display*, void*) {
    watched.windowLost = true;
    if (watched.pumping) {
        watched.pumping = false;
        std::longjmp(watched.pumpExit, 1);
    }
}

void IgnoreBrokenPipe(int) {}

// Xlib writes to the server's socket without asking not to be signalled: the first request
// after a cut raises SIGPIPE, whose default ends the process before Xlib can report the
// cut. A handler that does nothing lets the write fail as it should; unlike ignoring the
// signal, it is not passed on to the programs the game starts (a browser for a link).
void SurviveBrokenPipe() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction quiet {};
    quiet.sa_handler = IgnoreBrokenPipe;
    sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &quiet, nullptr);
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
    SurviveBrokenPipe();
}

// The handlers stay: SDL puts Xlib's own back when its video closes.
X11Watch::~X11Watch() = default;

// Events Xlib has already read may still wait in its queue after a cut; handling them would
// ask the dead display about them, so a lost window is never pumped again.
bool X11Watch::PumpEvents() {
    if (watched.windowLost) return false;
    watched.pumping = true;
    if (setjmp(watched.pumpExit) == 0) SDL_PumpEvents();
    watched.pumping = false;
    return !watched.windowLost;
}

bool X11Watch::windowLost() const {
    return watched.windowLost;
}

#else

X11Watch::X11Watch(SDL_Window*) {}
X11Watch::~X11Watch() = default;
bool X11Watch::PumpEvents() {
    SDL_PumpEvents();
    return true;
}
bool X11Watch::windowLost() const {
    return false;
}

#endif

}  // namespace wb
