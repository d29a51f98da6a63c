// Does to the game's window what a window manager or another client may: waits for a
// top-level window of the given name on the X display to be drawn, resizes it to 960x540, lets
// it draw for a moment, then asks it to close as a window manager's close button does
// (WM_DELETE_WINDOW), destroys it (XDestroyWindow) or cuts its client's connection
// (XKillClient, as xkill). The cut comes in the middle of a stream of changes to the root
// window's properties, as a window manager's bookkeeping sends them: each one the game has
// not seen before makes it ask the X server for the property's name, so the cut reaches the
// game while it handles its events and waits for answers, not only while it draws.
// `window_killer manager` instead waits for a window manager to take over the display.
// usage: window_killer close|destroy|kill NAME | manager
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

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

// The game's loop has drawn a picture into the window: its middle is not all one colour.
bool Drawn(Display* display, ::Window target) {
    XWindowAttributes shown{};
    if (!XGetWindowAttributes(display, target, &shown) || shown.map_state != IsViewable) {
        return false;
    }
    constexpr int kSide = 64;
    if (shown.width < kSide || shown.height < kSide) return false;
    XImage* image = XGetImage(display, target, (shown.width - kSide) / 2,
                              (shown.height - kSide) / 2, kSide, kSide, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < kSide && !varied; ++y) {
        for (int x = 0; x < kSide && !varied; ++x) varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

constexpr int kRememberedWidth = 960;
constexpr int kRememberedHeight = 540;

void AskToClose(Display* display, ::Window target) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &event);
}

// More names than Xlib remembers, so the game keeps asking for them.
constexpr int kStreamedProperties = 512;

void StreamRootProperties(Display* display, std::chrono::milliseconds lasting) {
    std::vector<std::string> names;
    std::vector<char*> pointers;
    for (int i = 0; i < kStreamedProperties; ++i)
        names.push_back("WINDOW_KILLER_" + std::to_string(i));
    for (std::string& name : names) pointers.push_back(name.data());
    std::vector<Atom> atoms(names.size());
    XInternAtoms(display, pointers.data(), static_cast<int>(pointers.size()), False, atoms.data());
    const long value = 1;
    const auto end = std::chrono::steady_clock::now() + lasting;
    for (std::size_t next = 0; std::chrono::steady_clock::now() < end;) {
        // In small batches, each one waited for, so the X server is not flooded.
        for (int batch = 0; batch < 32; ++batch, next = (next + 1) % atoms.size()) {
            XChangeProperty(display, DefaultRootWindow(display), atoms[next], XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        }
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A window manager that follows the common conventions names itself on the root window
// once it manages the display.
bool ManagerRunning(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* value = nullptr;
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &value) == Success &&
        type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return found;
}

int WaitForManager(Display* display) {
    for (int tries = 0; tries < 300; ++tries) {
        if (ManagerRunning(display)) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "window_killer: no window manager took over the display\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string how = argc >= 2 ? argv[1] : "";
    const bool waiting = how == "manager" && argc == 2;
    if (!waiting && (argc != 3 || (how != "close" && how != "destroy" && how != "kill"))) {
        std::fprintf(stderr, "usage: window_killer close|destroy|kill NAME | manager\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_killer: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    if (waiting) {
        const int status = WaitForManager(display);
        XCloseDisplay(display);
        return status;
    }
    ::Window target = 0;
    for (int tries = 0; tries < 600 && !target; ++tries) {
        target = FindNamed(display, DefaultRootWindow(display), argv[2]);
        if (!target) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!target) {
        std::fprintf(stderr, "window_killer: no window named \"%s\" appeared\n", argv[2]);
        return 1;
    }
    // The window shows long before the game's loop runs (a loaded machine takes seconds to
    // load the level), and a size given before the game first handles its events could be
    // undone when the window manager and the game place the window.
    for (int tries = 0; tries < 600 && !Drawn(display, target); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A size the game remembers when it ends as a close does, and loses if it dies.
    XResizeWindow(display, target, kRememberedWidth, kRememberedHeight);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (how == "close") {
        AskToClose(display, target);
    } else if (how == "destroy") {
        XDestroyWindow(display, target);
    } else {
        StreamRootProperties(display, std::chrono::milliseconds(500));
        XKillClient(display, target);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
