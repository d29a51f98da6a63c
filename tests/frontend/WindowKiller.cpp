// Does to the game's window what a window manager or another client may: waits for a
// top-level window of the given name on the X display, lets it draw for a moment, then
// destroys it (XDestroyWindow) or cuts its client's connection (XKillClient, as xkill).
// usage: window_killer destroy|kill NAME
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Windows come and go while the tree is walked (a window manager starting, a game
// closing): asking about one that has just gone is no failure of the search.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

::Window FindNamed(Display* display, ::Window under, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(display, under, &title) && title) {
        const bool match = name == title;
        XFree(title);
        if (match) return under;
    }
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindNamed(display, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "destroy") != 0 && std::strcmp(argv[1], "kill") != 0)) {
        std::fprintf(stderr, "usage: window_killer destroy|kill NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_killer: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    ::Window target = 0;
    for (int tries = 0; tries < 600 && !target; ++tries) {
        target = FindNamed(display, DefaultRootWindow(display), argv[2]);
        if (!target) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!target) {
        std::fprintf(stderr, "window_killer: no window named \"%s\" appeared\n", argv[2]);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (std::strcmp(argv[1], "destroy") == 0) {
        XDestroyWindow(display, target);
    } else {
        XKillClient(display, target);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
